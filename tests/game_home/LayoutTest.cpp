/*
 * Drives the home scene through save, pause, quit and load, and compares the layout text kept in
 * the preferences with what stands on the grid. A test either fills the grid and reads the text
 * back, or stores a text by hand and looks at what a load makes of it. Place count, slot count,
 * time stamp and text must be stored before LoadHome, because the scene is built from them. In
 * Layout() a positive number is a plane's level, a negative one a box's level and 0 a free place.
 */
#include "HomeSceneFixture.h"

#include "game/field/RunSlotManager.h"
#include "game/state/prefs/CPlayerPrefs.h"
#include "game/state/Utils.h"

#include "framework/CUtils.h"

#include <string>
#include <vector>

namespace hometest {
namespace {

using Vantorel::CPlayerPrefs;
using Vantorel::Utils;

// A layout of `count` level-1 planes on places first, first + 1, ...
std::string ManyRecordsAt(int first, int count)
{
    std::string planes;
    for (int i = 0; i < count; ++i) {
        // The brackets keep the choice to the separator alone; without them the first pass would
        // yield just an empty string and lose its record. ManyRecordsAt(40, 2) lists places 40 and
        // 41, and a count of 0 gives the same text as an empty grid.
        planes += (i == 0 ? "" : ",") + std::string(R"({"level":1,"flying":false,"parkingIndex":)") +
                  std::to_string(first + i) + "}";
    }
    return R"({"listPlanes":[)" + planes + R"(],"listBoxes":[]})";
}

class LayoutTest : public HomeSceneTest {
protected:
    static void StoreLayout(const std::string& text) { CPlayerPrefs::SetString(HomeController::SAVE_KEY, text); }
    static std::string StoredLayout() { return CPlayerPrefs::GetString(HomeController::SAVE_KEY, "<absent>"); }
    [[nodiscard]] int Flying() const { return Home().slotManager->numRun; }
};

TEST_F(LayoutTest, AnEmptyGridSavesTheEmptyLayoutText)
{
    LoadHome();
    Home().SaveGame();
    EXPECT_EQ(StoredLayout(), R"({"listPlanes":[],"listBoxes":[]})");
    EXPECT_EQ(std::string(HomeController::EMPTY_LAYOUT).size(), 32U);
}

TEST_F(LayoutTest, PauseSavesTheGridAndAReloadPutsItBack)
{
    LoadHome();
    // Spawn calls take a kind index from 0, the saved text a level from 1: index 2 is stored as
    // level 3, and box index 1 as planeLevel 2. Place 1 stays free and gets no record.
    Home().SpawnAPlane(2, &Place(0), false);
    Home().SpawnAPlane(0, &Place(2), false);
    Home().SpawnABox(1, &Place(3));

    world().Pause(true);
    const std::string expected =
        R"({"listPlanes":[{"level":3,"flying":false,"parkingIndex":0},{"level":1,"flying":false,"parkingIndex":2}],)"
        R"("listBoxes":[{"planeLevel":2,"parkingIndex":3}]})";
    EXPECT_EQ(StoredLayout(), expected);
    EXPECT_DOUBLE_EQ(Vantorel::CUtils::GetActionTime("offline_earning"), Vantorel::CUtils::GetCurrentTime())
        << "stamped after the save";
    world().Pause(false);

    LoadHome();
    EXPECT_EQ(Layout(), (std::vector<int>{3, 0, 1, -2}));
    Advance(2.9);
    EXPECT_EQ(Holds(Place(3)), -2) << "a restored box waits three seconds";
    Advance(0.7);
    EXPECT_EQ(Layout(), (std::vector<int>{3, 0, 1, 2})) << "then opens by itself";
    EXPECT_TRUE(LogLines("Skipped").empty());
}

TEST_F(LayoutTest, QuitSavesTooAndAFlyingPlaneIsStoredFlying)
{
    LoadHome();
    Home().SpawnAPlane(1, &Place(1), false)->StartFly();
    world().Quit();
    EXPECT_EQ(StoredLayout(), R"({"listPlanes":[{"level":2,"flying":true,"parkingIndex":1}],"listBoxes":[]})");
}

TEST_F(LayoutTest, FlyingPlanesTakeOffHalfASecondApartThenTheOfflineCheckRuns)
{
    Utils::SetNumOfSlot(3);
    // The parked level 4 plane is listed between the flying ones to show that it takes no turn:
    // the plane on place 3 is third in line and leaves at about 1.0 s, not 1.5 s.
    StoreLayout(R"({"listPlanes":[{"level":1,"flying":true,"parkingIndex":0},{"level":2,"flying":true,"parkingIndex":1},)"
                R"({"level":4,"flying":false,"parkingIndex":2},{"level":3,"flying":true,"parkingIndex":3}],"listBoxes":[]})");
    Vantorel::CUtils::SetActionTime("offline_earning", StartSeconds() - 120.0);
    engine::PlatformLog().Clear();
    LoadHome();

    struct Step {
        double at;
        int flying;
        bool checked;
    };
    // The steps stand shortly before and after each change: the second take-off falls between 0.45
    // and 0.6 s, the third between 0.95 and 1.1 s, and the offline check one more interval later,
    // between 1.45 and 1.6 s.
    const Step steps[] = {{0.1, 1, false}, {0.45, 1, false}, {0.6, 2, false}, {0.95, 2, false},
                          {1.1, 3, false}, {1.45, 3, false}, {1.6, 3, true}};
    // Step times count from the load, which has used up one frame, so the first Advance is
    // shortened by it. Later ones cover the gap between two steps, such as 0.45 - 0.1 = 0.35 s.
    double now = 1.0 / FPS;
    for (const Step& step : steps) {
        Advance(step.at - now);
        now = step.at;
        SCOPED_TRACE(step.at);
        EXPECT_EQ(Flying(), step.flying);
        EXPECT_EQ(Named("OffEarningDialog").ActiveSelf(), step.checked);
    }
    // Level 1, 2 and 3 earn 1, 2 and 8 a second on the 25.9-unit lap; 121 s away when the check ran.
    EXPECT_EQ(LogLines("121 "), (std::vector<std::string>{"121 11"}));
    EXPECT_FALSE(Home().IsDialogShowed()) << "the offline panel does not block the field";
}

TEST_F(LayoutTest, AQuitBeforeTheRestoredPlanesTookOffAgainKeepsThemFlying)
{
    Utils::SetNumOfSlot(3);
    const std::string layout =
        R"({"listPlanes":[{"level":1,"flying":true,"parkingIndex":0},{"level":2,"flying":true,"parkingIndex":1},)"
        R"({"level":3,"flying":true,"parkingIndex":2}],"listBoxes":[]})";
    StoreLayout(layout);
    LoadHome();
    Advance(0.6);
    ASSERT_EQ(Flying(), 2) << "the third waits its turn";
    // Saving just what each plane does at this moment would store the third as parked; the text
    // must keep its pending take-off.
    world().Quit();
    EXPECT_EQ(StoredLayout(), layout);

    StoreLayout(R"({"listPlanes":[{"level":1,"flying":true,"parkingIndex":0}],"listBoxes":[]})");
    // Three planes compete for two slots. The two started by hand fill them before the restored
    // one gets its turn, and the 0.2 s let that turn pass without a free slot.
    Utils::SetNumOfSlot(2);
    LoadHome();
    Home().SpawnAPlane(0, &Place(1), false)->StartFly();
    Home().SpawnAPlane(0, &Place(2), false)->StartFly();
    Advance(0.2);
    world().Quit();
    EXPECT_EQ(StoredLayout(), R"({"listPlanes":[{"level":1,"flying":false,"parkingIndex":0},)"
                              R"({"level":1,"flying":true,"parkingIndex":1},{"level":1,"flying":true,"parkingIndex":2}],"listBoxes":[]})")
        << "a restored plane the full runway kept parked is saved parked";
}

TEST_F(LayoutTest, WithoutFlyingPlanesTheCheckRunsOnTheNextFrameAndOnResume)
{
    engine::PlatformLog().Clear();
    LoadHome();
    EXPECT_TRUE(LogLines("0 0").empty());
    Frame();
    EXPECT_EQ(LogLines("0 0").size(), 1U) << "first start: no stamp, nothing flies";
    // The pause stamps the time and the resume follows with no time between, so the second check
    // again reports 0 seconds and 0 earned.
    world().Pause(true);
    world().Pause(false);
    EXPECT_EQ(LogLines("0 0").size(), 2U);
}

// Unusable records are left out, the rest loads, and one line says what went.
TEST_F(LayoutTest, UnusableRecordsAreSkippedWithOneLogLine)
{
    struct Case {
        const char* what;
        int places;
        std::string layout;
        std::vector<int> loaded;
        std::string logLine; // empty: nothing skipped
    };
    // Records are taken in list order, planes before boxes, so the plane on place 2 keeps it and
    // the later box is refused. Level 16 loads and 17 does not. The level "3" in quotes is not
    // turned into a number. The flood names its first ten places, 40 to 49, and counts 50 and 51
    // as 2 more.
    const Case cases[] = {
        {"a place the grid does not have", 6,
         R"({"listPlanes":[{"level":1,"flying":false,"parkingIndex":9},{"level":2,"flying":false,"parkingIndex":1}],"listBoxes":[]})",
         {0, 2, 0, 0, 0, 0}, "Skipped 1 saved record: place 9 out of range"},
        {"a level beyond the templates and a lost place", 4,
         R"({"listPlanes":[{"level":17,"flying":true,"parkingIndex":3},{"level":1,"flying":false,"parkingIndex":9}],)"
         R"("listBoxes":[{"planeLevel":5,"parkingIndex":0}]})",
         {-5, 0, 0, 0}, "Skipped 2 saved records: level 17 at place 3, place 9 out of range"},
        {"boxes are checked the same way", 4,
         R"({"listPlanes":[{"level":16,"flying":false,"parkingIndex":2}],"listBoxes":[{"planeLevel":0,"parkingIndex":1},)"
         R"({"planeLevel":3,"parkingIndex":-1},{"planeLevel":3,"parkingIndex":2}]})",
         {0, 0, 16, 0},
         "Skipped 3 saved records: box level 0 at place 1, box place -1 out of range, box place 2 taken twice"},
        {"a damaged entry among good ones", 4,
         R"({"listPlanes":[{"level":"3","flying":false,"parkingIndex":0},{"level":2,"flying":false,"parkingIndex":1}],"listBoxes":[]})",
         {0, 2, 0, 0}, "Skipped 1 saved record: unreadable entry of listPlanes"},
        {"text that is no layout", 4, R"({"listPlanes":[{"level":1,)", {0, 0, 0, 0},
         "Skipped the saved layout: its text cannot be read, the grid starts empty"},
        {"a layout without lists", 4, R"({"version":2})", {0, 0, 0, 0}, ""},
        {"a flood of bad records", 4, ManyRecordsAt(40, 12), {0, 0, 0, 0},
         "Skipped 12 saved records: place 40 out of range, place 41 out of range, place 42 out of range, "
         "place 43 out of range, place 44 out of range, place 45 out of range, place 46 out of range, "
         "place 47 out of range, place 48 out of range, place 49 out of range and 2 more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Utils::SetNumOfPlaces(c.places);
        StoreLayout(c.layout);
        engine::PlatformLog().Clear();
        LoadHome();
        EXPECT_EQ(Layout(), c.loaded);
        const auto lines = LogLines("Skipped");
        if (c.logLine.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, (std::vector<std::string>{c.logLine}));
        }
    }
}

} // namespace
} // namespace hometest
