/*
 * Checks how stored progress becomes the career panel's statistics and the background picture.
 * Opening the panel through the home screen selects the first tab and takes a snapshot of level,
 * plane and total, while the earning per second is refreshed as the clock steps. The background
 * part looks a level up in a table of thresholds and uses the resulting index to pick a sprite. In
 * both parts the stored levels have to be set before the panel opens or the background wakes,
 * since later changes to them are not picked up.
 */
#include "PanelWorld.h"

#include "game/progression/BackgroundChanger.h"
#include "game/progression/CareerDialog.h"
#include "game/progression/StatsInfo.h"
#include "game/state/Utils.h"

#include "framework/scene/LevelController.h"
#include "framework/widgets/TabBehaviour.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"

#include <climits>

namespace {

using Vantorel::BackgroundChanger;
using Vantorel::StatsInfo;
using Vantorel::Utils;

constexpr int COIN = 0;

// The career panel: a strip of two tabs (statistics, planes) over their
// contents, the statistics filled by StatsInfo.
class CareerTest : public paneltest::PanelWorld {
protected:
    CareerTest()
    {
        auto& panel = Panel("CareerDialog");
        panel.SetActive(false);
        career = &panel.AddComponent<Vantorel::CareerDialog>();
        home->career = career;
        tabs = &panel.AddComponent<Vantorel::TabBehaviour>();
        career->tab = tabs;
        // Buttons and contents are paired by their position in the two lists, so both are filled
        // in the same pass: index 0 is the statistics, index 1 the planes.
        for (const char* name : {"CareerStatsTab", "CareerPlanesTab"}) {
            auto& button = Panel(name);
            button.SetParent(&panel);
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>();
            tabs->tabButtons.push_back(&button);
            auto& content = Panel(std::string(name) + "Content");
            content.SetParent(&panel);
            tabs->tabContents.push_back(&content);
        }
        tabs->tabContents[1]->SetActive(false);

        stats = &tabs->tabContents[0]->AddComponent<StatsInfo>();
        career->statsInfo = stats;
        auto& picture = Panel("UnlockedPlane");
        picture.SetParent(tabs->tabContents[0]);
        stats->unlockedPlane = &picture.AddComponent<engine::Image>();
        // Plane levels count from 1 and this list from 0, so level 3 shows the last entry,
        // plane_03.
        stats->planeSprites = {"plane_01", "plane_02", "plane_03"};
        stats->levelTxt = &TextOn(*tabs->tabContents[0], "CareerLevelText");
        stats->earningPerSecondTxt = &TextOn(*tabs->tabContents[0], "CareerEarningText");
        stats->totalEarningTxt = &TextOn(*tabs->tabContents[0], "CareerTotalText");
        Start();
    }

    [[nodiscard]] std::string Earning() const { return stats->earningPerSecondTxt->text; }

    Vantorel::CareerDialog* career = nullptr;
    Vantorel::TabBehaviour* tabs = nullptr;
    StatsInfo* stats = nullptr;
};

TEST_F(CareerTest, ANewGame_ShowsLevelOne_TheFirstPlane_AndNothingEarned)
{
    home->ShowCareerDialog();
    EXPECT_EQ(stats->levelTxt->text, "Level 1");
    EXPECT_EQ(stats->unlockedPlane->sprite, "plane_01");
    EXPECT_EQ(stats->ShownPlaneLevel(), 1);
    EXPECT_EQ(Earning(), "0");
    EXPECT_EQ(stats->totalEarningTxt->text, "0");
}

// The second half raises the level while the panel is open and expects the old text, so a
// maintainer who makes the statistics live will see this test fail. The total is printed with
// seven significant digits: 12345678 becomes 1.234568E+07.
TEST_F(CareerTest, TheStatistics_AreThoseOfTheMomentThePanelOpened)
{
    Utils::SetPlayerLevel(7);
    Utils::SetUnlockedPlaneLevel(3);
    Utils::SetUnlockedAirlineLevel(3);
    Vantorel::CurrencyController::SetTotalEarning(COIN, 12345678.0f);
    SetFlyingEarning(25);
    home->ShowCareerDialog();
    EXPECT_EQ(stats->levelTxt->text, "Level 7");
    EXPECT_EQ(stats->unlockedPlane->sprite, "plane_03");
    EXPECT_EQ(Earning(), "30") << "25 × 1.2, as the runway shows it";
    EXPECT_EQ(stats->totalEarningTxt->text, "1.234568E+07");

    Utils::SetPlayerLevel(8);
    Vantorel::CurrencyController::CreditBalance(COIN, 5.0f);
    Advance(1.0);
    EXPECT_EQ(stats->levelTxt->text, "Level 7");
    EXPECT_EQ(stats->totalEarningTxt->text, "1.234568E+07");
}

// The two advances sit on either side of the end of a one second boost: at 0.98 s it still runs
// and 10 counts as 20, at 1.02 s it is over and the text falls back to 10 without the panel being
// reopened.
TEST_F(CareerTest, WithTheBoostRunning_TheEarningDoubles_AndHalvesAtTheStepAfterItEnds)
{
    SetFlyingEarning(10);
    BoostEndsIn(1.0);
    home->ShowCareerDialog();
    EXPECT_EQ(Earning(), "20");
    Advance(0.98);
    EXPECT_EQ(Earning(), "20");
    Advance(0.04);
    EXPECT_EQ(Earning(), "10");
}

TEST_F(CareerTest, Opening_AlwaysShowsTheStatisticsTab)
{
    home->ShowCareerDialog();
    // Leaves the planes tab selected before closing, so that reopening has something to reset.
    tabs->SetCurrentTab(1);
    EXPECT_FALSE(tabs->tabContents[0]->ActiveSelf());
    home->CloseDialog();
    home->ShowCareerDialog();
    EXPECT_EQ(tabs->GetCurrentTabIndex(), 0);
    EXPECT_TRUE(tabs->tabContents[0]->ActiveSelf());
    EXPECT_FALSE(tabs->tabContents[1]->ActiveSelf());
}

// The level is clamped to the range of the list, here 1 to 3. INT_MIN also covers the order of the
// arithmetic: taking one from it overflows an int, so the clamp has to come before the step to a
// zero-based index.
TEST_F(CareerTest, AStoredPlaneLevelBeyondThePictures_ShowsTheNearestPicture)
{
    for (const int stored : {99, 0, INT_MIN}) {
        SCOPED_TRACE(stored);
        Utils::SetUnlockedPlaneLevel(stored);
        stats->UpdateInfo();
        EXPECT_EQ(stats->unlockedPlane->sprite, stored > 0 ? "plane_03" : "plane_01");
    }
}

// The table holds the first level of each picture in rising order, and the answer is the last
// entry not above the level: with 1, 5, 10, level 9 has reached 5 but not 10, which gives index 1.
// Levels below the first entry and an empty table both give 0, so the caller must still check that
// a picture exists at that index.
TEST(BackgroundChangerRule, GetLevelIndex_FindsTheLastPictureTheLevelReached)
{
    engine::World world;
    auto& changer = world.CreateObject("Background").AddComponent<BackgroundChanger>();
    changer.levelIndexes = {1, 5, 10};
    struct Case {
        int level;
        int index;
    };
    const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {500, 2}, {0, 0}, {-3, 0}, {INT_MIN, 0}, {INT_MAX, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(changer.GetLevelIndex(c.level), c.index);
    }
    changer.levelIndexes.clear();
    EXPECT_EQ(changer.GetLevelIndex(7), 0);
}

class BackgroundTest : public ::testing::Test, protected GameTestWorld {
protected:
    // Builds the changer on an inactive object, so that a test can still alter its lists before
    // Wake lets it start and choose its picture. The world owns the object; the reference is only
    // borrowed.
    BackgroundChanger& Changer(BackgroundChanger::LevelSource source)
    {
        auto& object = world().CreateObject("Background");
        object.SetActive(false);
        auto& changer = object.AddComponent<BackgroundChanger>();
        changer.spriteRenderer = &object.AddComponent<engine::SpriteRenderer>();
        changer.spriteRenderer->sprite = "authored";
        changer.sprites = {"day", "dusk", "night"};
        changer.levelIndexes = {1, 5, 10};
        changer.levelSource = source;
        return changer;
    }
    // The picture is checked after one frame, which gives the activated changer its start.
    void Wake(BackgroundChanger& changer)
    {
        changer.Object().SetActive(true);
        Frame();
    }
};

// The two sources are given different levels so that a mix-up shows: player level 6 lies between 5
// and 10 and gives dusk, current level 12 is past 10 and gives night.
TEST_F(BackgroundTest, OnStart_ThePictureFollowsTheChosenLevelNumber)
{
    Utils::SetPlayerLevel(6);
    Vantorel::LevelController::SetCurrentLevel(12);
    auto& byPlayer = Changer(BackgroundChanger::LevelSource::PlayerLevel);
    auto& byFramework = Changer(BackgroundChanger::LevelSource::CurrentLevel);
    Wake(byPlayer);
    Wake(byFramework);
    EXPECT_EQ(byPlayer.spriteRenderer->sprite, "dusk");
    EXPECT_EQ(byFramework.spriteRenderer->sprite, "night");
}

TEST_F(BackgroundTest, ATableLongerThanThePictures_KeepsTheAuthoredPicture)
{
    Utils::SetPlayerLevel(20);
    auto& changer = Changer(BackgroundChanger::LevelSource::PlayerLevel);
    // Level 20 still maps to index 2, but only two sprites remain, so the index must be checked
    // against the sprite list before it is used.
    changer.sprites.pop_back();
    Wake(changer);
    EXPECT_EQ(changer.spriteRenderer->sprite, "authored");
}

} // namespace
