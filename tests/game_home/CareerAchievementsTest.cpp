#include "HomeSceneFixture.h"

#include "game/progression/AchievementItem.h"
#include "game/progression/AchievementsController.h"
#include "game/progression/AchievementsTab.h"
#include "game/progression/SkyfleetAchievements.h"

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

using Vantorel::AchievementItem;
using Vantorel::AchievementsController;
using Vantorel::AchievementsTab;
using Vantorel::PlayEvent;

// The career panel's achievements tab in the home scene, opened by its buttons.
class CareerAchievementsTest : public hometest::HomeSceneTest {
protected:
    void SetUp() override { Load(); }

    void Open()
    {
        Press("CareerButton");
        Frames(30);
        Press("CareerAchievementsTab");
        Frames(2);
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    [[nodiscard]] AchievementsTab& Tab() { return *Named("CareerAchievements").GetComponent<AchievementsTab>(); }
    [[nodiscard]] std::vector<std::string> ShownIds()
    {
        std::vector<std::string> ids;
        for (const AchievementItem* row : Tab().ShownItems()) {
            ids.push_back(row->Id());
        }
        return ids;
    }
    [[nodiscard]] const AchievementItem& Row(const std::string& id)
    {
        for (const AchievementItem* row : Tab().ShownItems()) {
            if (row->Id() == id) {
                return *row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return *Tab().ShownItems().front();
    }
    static void Merges(int count)
    {
        for (int i = 0; i < count; ++i) {
            AchievementsController::Record(PlayEvent::Merge);
        }
    }
    [[nodiscard]] int BuySounds()
    {
        const auto& history = world().Get<engine::AudioSystem>().History();
        return static_cast<int>(
            std::count_if(history.begin(), history.end(), [](const auto& played) { return played.clip == "buy"; }));
    }
};

TEST_F(CareerAchievementsTest, TheTab_ListsEveryGoalInOrder_WithItsProgressAndReward)
{
    Merges(3);
    Open();
    const auto& all = AchievementsController::instance->Achievements()->achievements;
    ASSERT_EQ(ShownIds().size(), all.size());
    EXPECT_EQ(ShownIds().front(), all.front().id);

    const AchievementItem& merges = Row("merge_10");
    EXPECT_EQ(merges.description->text, "Merge 10 times");
    EXPECT_EQ(merges.progressTxt->text, "3 / 10");
    EXPECT_FLOAT_EQ(merges.progressBar->fillAmount, 0.3f);
    EXPECT_EQ(merges.rewardTxt->text, "2.0K");
    EXPECT_EQ(merges.rewardIcon->sprite, "icon_coin");
    EXPECT_FALSE(merges.collectBtn->Object().ActiveInHierarchy()) << "no Collect before the goal";
    EXPECT_EQ(Row("merge_100").rewardIcon->sprite, "icon_ruby");
}

TEST_F(CareerAchievementsTest, AGoalReachedWhileTheTabIsOpen_ShowsItsCollectButton)
{
    Open();
    Merges(10);
    Frames(3);
    const AchievementItem& merges = Row("merge_10");
    EXPECT_EQ(merges.progressTxt->text, "10 / 10");
    EXPECT_TRUE(merges.collectBtn->Object().ActiveInHierarchy());
    EXPECT_EQ(merges.collectBtn->Object().Name(), "Collect_merge_10");
}

TEST_F(CareerAchievementsTest, Collect_PaysWithTheBuySound_AndTheRowGoes_AlsoAfterARestart)
{
    Merges(10);
    Open();
    const std::size_t rows = ShownIds().size();
    const float coins = Coins();
    const int sounds = BuySounds();
    Press("Collect_merge_10");
    Frames(2);
    EXPECT_EQ(Coins(), coins + 2000.0f);
    EXPECT_EQ(BuySounds(), sounds + 1);
    const auto shown = ShownIds();
    EXPECT_EQ(shown.size(), rows - 1);
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "merge_10"), shown.end());
    EXPECT_EQ(world().Find("Collect_merge_10", true), nullptr) << "no button is left under its name";

    Reopen();
    Load();
    Open();
    const auto again = ShownIds();
    EXPECT_EQ(std::find(again.begin(), again.end(), "merge_10"), again.end()) << "paid once, never offered again";
}

TEST_F(CareerAchievementsTest, AGoalNotReached_CannotBeCollected)
{
    Open();
    const float coins = Coins();
    Tab().Collect("merge_10");
    Tab().Collect("no_such_goal");
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(ShownIds().size(), AchievementsController::instance->Achievements()->achievements.size());
}

} // namespace
