/*
 * Tests the F5 reload and the start check against edited files, and the page that shows file
 * problems. Scene edits go into a temporary copy of the scene files, while data edits are laid
 * over the shipped text as asset overrides. ReloadSceneFromFiles returns an empty text when it
 * accepts the files and otherwise the problem; an accepted scene takes over at the end of the
 * frame, so tests run frames before looking at it. Both the scene folder and the overrides outlast
 * a test, which is why the fixture puts them back when it ends.
 */
#include "game_home/HomeSceneFixture.h"

#include "game/field/HomeController.h"
#include "game/field/Plane.h"
#include "game/progression/LevelUpBonus.h"
#include "scenes/SceneFiles.h"
#include "session/DataFiles.h"
#include "session/FileProblemPage.h"
#include "session/SceneReload.h"

#include "engine/core/Platform.h"
#include "engine/persist/DataFile.h"

#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace hometest {
namespace {

// The home scene read from a copy of the scene files that the test edits,
// as a designer would before pressing F5.
class SceneReloadTest : public HomeSceneTest {
protected:
    // The scene folder is redirected here, before a test calls LoadHome, so even the first load
    // reads the copy that EditHome changes.
    SceneReloadTest()
    {
        std::random_device seed;
        // The random suffix keeps test processes running at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("skyfleet-reload-" + std::to_string(seed()));
        const std::filesystem::path assets = engine::AssetFolder();
        std::filesystem::create_directories(folder);
        for (const char* part : {"scenes", "templates"}) {
            std::filesystem::copy(assets / part, folder / part, std::filesystem::copy_options::recursive);
        }
        // Sprites are not edited by these tests, so a link stands in for copying the images.
        std::filesystem::create_directory_symlink(assets / "sprites", folder / "sprites");
        scenes::SetSceneAssetFolder(folder);
    }
    ~SceneReloadTest() override
    {
        // The shipped data again, for the tests that follow.
        engine::ClearAssetOverrides();
        // Has to come after the overrides are cleared, or the reload would read the edited text
        // again and leave its values in the tables.
        EXPECT_TRUE(skyfleet::ReloadDataFiles().empty());
        // Points back to the shipped folder before the copy is deleted, so the scene folder never
        // names a directory that is gone.
        scenes::SetSceneAssetFolder(engine::AssetFolder());
        std::error_code ignored;
        // The error_code form does not throw, which matters in a destructor. The sprites link is
        // removed as a link; the shipped images behind it stay.
        std::filesystem::remove_all(folder, ignored);
    }

    // Replace the first `from` in the home scene's file by `to`.
    void EditHome(const std::string& from, const std::string& to)
    {
        const auto path = folder / "scenes" / "home.json";
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        const auto at = content.find(from);
        // Guards against a shipped file whose wording has moved on: replacing at npos would throw.
        // The failed assertion leaves this helper but not the calling test, which goes on with the
        // file unedited.
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before a reload opens the file.
        std::ofstream(path) << content;
    }

    std::filesystem::path folder;
};

TEST_F(SceneReloadTest, F5_LoadsTheChangedFile_AndTheGameStateStays)
{
    LoadHome();
    Press("BuyButton");
    ASSERT_EQ(Holds(Place(0)), 1);
    const float coins = Coins();
    // The new name exists in the running objects alone and not in the file, so it vanishes exactly
    // when the scene is built again. The tests below use it the same way.
    Named("ShopButton").SetName("MarkedInTheOldScene");
    EditHome(R"("name": "BuyButton", "position": [0, 75])", R"("name": "BuyButton", "position": [0, 175])");

    EXPECT_EQ(skyfleet::ReloadSceneFromFiles(world()), "");
    Frame(); // the scene is replaced at the end of the frame
    Frame();

    EXPECT_EQ(world().Find("MarkedInTheOldScene", true), nullptr) << "a new scene";
    EXPECT_EQ(Named("BuyButton").LocalPosition(), engine::Vec3(0.0f, 175.0f, 0.0f));
    EXPECT_EQ(Holds(Place(0)), 1) << "the plane bought before is back";
    EXPECT_EQ(Coins(), coins);
    // The shipped base price is 50; a label of 53 shows that the purchase made before the reload
    // still counts towards the next price.
    EXPECT_EQ(Named("BuyPrice").GetComponent<engine::Text>()->text, "53");
}

// A designer's edit of one data file, as the reload reads it: the shipped
// text with its first `from` replaced by `to`.
void EditData(const std::string& file, const std::string& from, const std::string& to)
{
    // Starts from the shipped file on each call, so a second edit of the same file would not
    // contain the first one.
    std::stringstream text;
    text << std::ifstream(engine::AssetFolder() / file).rdbuf();
    std::string content = text.str();
    const auto at = content.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    content.replace(at, from.size(), to);
    // The changed text is registered as an override and the shipped file stays as it is. It holds
    // until ClearAssetOverrides, which the fixture's destructor calls.
    engine::OverrideAsset(file, content);
}

TEST_F(SceneReloadTest, F5_AfterAPlaneEarningOrALevelRewardIsEdited_TheSceneUsesTheNewValue)
{
    LoadHome();
    // Pins the value before the edit, so the 12 expected later can come from nothing but the
    // reload.
    ASSERT_EQ(Vantorel::HomeController::instance->planeTemplates.front()->earnings, 10);
    EditData("data/planes.json", R"({"level": 1, "name": "Sparrow", "earnings": 10,)", R"({"level": 1, "name": "Sparrow", "earnings": 12,)");
    EditData("data/levels.json", R"({"level": 3, "kind": "Coin", "amount": 1000})",
             R"({"level": 3, "kind": "Ruby", "amount": 42})");

    EXPECT_EQ(skyfleet::ReloadSceneFromFiles(world()), "");
    Frame();
    Frame();

    // Fetched again after the frames, because the reload replaced the scene and with it the
    // controller that a pointer taken earlier would refer to.
    auto* home = Vantorel::HomeController::instance;
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->planeTemplates.front()->earnings, 12);
    home->ShowLevelBonus(3);
    Frame();
    EXPECT_EQ(home->levelBonus->type, Vantorel::BonusType::Ruby);
    EXPECT_TRUE(home->levelBonus->rubyItem->ActiveSelf());
    EXPECT_EQ(home->levelBonus->rubyTxt->text, "+42 rubies");
}

TEST_F(SceneReloadTest, F5_WithABrokenFile_KeepsTheRunningSceneAndSaysWhy)
{
    LoadHome();
    Named("ShopButton").SetName("MarkedInTheOldScene");
    EditHome(R"("parkingManager": "ParkingGrid")", R"("parkingManager": "ParkingGrid/Nowhere")");

    EXPECT_EQ(skyfleet::ReloadSceneFromFiles(world()),
              "assets/scenes/home.json /objects/1/components/0/fields/parkingManager: no object at path ParkingGrid/Nowhere");
    // A replacement would happen at the end of a frame, so the marked object proves something only
    // after one has run.
    Frame();
    EXPECT_NE(world().Find("MarkedInTheOldScene", true), nullptr) << "the scene stays";
    Press("BuyButton");
    EXPECT_EQ(Holds(Place(0)), 1) << "and plays on";
}

// A number no double holds, an unknown component: at start each is one
// problem naming the file and the place (the app's status 4), never a crash
// nor an empty game; on F5 the running scene stays and says the same.
TEST_F(SceneReloadTest, AFileThatCannotBeUsed_StopsTheStartAndF5WithItsFileAndPointer)
{
    struct Case {
        const char* label;
        const char* dataFile; // replaced by `from` -> `to` in the shipped text; else the home scene is edited
        const char* from;
        const char* to;
        const char* problem;
    };
    const Case cases[] = {
        {"data number past any double", "data/economy.json", R"("basePrice": 50)", R"("basePrice": 5e400)",
         "assets/data/economy.json /basePrice: is a number too large to hold: 5e400 (line 3, column 20)"},
        {"scene number past any double", nullptr, R"("position": [0, 0.2])", R"("position": [0, 1e400])",
         "assets/scenes/home.json /objects/6/position/1: is a number too large to hold: 1e400 (line 43, column 43)"},
        {"unknown component", nullptr, R"({"type": "HomeController")", R"({"type": "NoSuchComponentXyz")",
         R"(assets/scenes/home.json /objects/1/components/0/type: no component type "NoSuchComponentXyz")"},
    };
    // Loaded once: the same running scene has to survive the failed reloads of the cases that
    // follow.
    LoadHome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto homePath = folder / "scenes" / "home.json";
        // The file's text before the edit, written back at the end of the case.
        std::stringstream home;
        home << std::ifstream(homePath).rdbuf();
        if (c.dataFile != nullptr) {
            std::stringstream text;
            text << std::ifstream(engine::AssetFolder() / c.dataFile).rdbuf();
            std::string content = text.str();
            // Checked first, since a replace at npos would throw.
            ASSERT_NE(content.find(c.from), std::string::npos);
            engine::OverrideAsset(c.dataFile, content.replace(content.find(c.from), std::string(c.from).size(), c.to));
        } else {
            EditHome(c.from, c.to);
        }
        // Comparing the whole list also shows that one bad value is reported once, with no
        // follow-up problems.
        EXPECT_EQ(skyfleet::StartProblems(), std::vector<std::string>{c.problem});
        EXPECT_EQ(skyfleet::ReloadSceneFromFiles(world()), c.problem);
        engine::ClearAssetOverrides();
        std::ofstream(homePath) << home.str();
        // With both kinds of edit undone there is no problem left, so the message above came from
        // this case's edit and the next case starts from files that load.
        EXPECT_EQ(skyfleet::StartProblems(), std::vector<std::string>{});
    }
}

TEST(FileProblemPage, ShowsEveryProblemOnLinesThatFitAndClosesOnATap)
{
    // Lines hold at most 44 characters and break at a space. The first one stops at 41, because
    // adding " number" would make it 48. A newline inside a problem also starts a new line.
    skyfleet::FileProblemPage page({"assets/data/economy.json /basePrice: is a number too large to hold: 5e400",
                                    "first line\nsecond"});
    EXPECT_EQ(page.Lines(), (std::vector<std::string>{"assets/data/economy.json /basePrice: is a", "number too large to hold: 5e400",
                                                      "first line", "second"}));
    const engine::Vec2 screen{450, 800};
    std::vector<std::string> shown;
    for (const auto& item : page.Picture(screen)) {
        if (item.kind == engine::Overlay::Item::Kind::Label) {
            // The lower edge of each label must stay on the screen, or a long list would run out
            // of sight.
            EXPECT_LE(item.rect.y + item.rect.height, screen.y) << item.text;
            shown.push_back(item.text);
        }
    }
    // The title, the four lines and one label more.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), "Skyfleet cannot start");
    EXPECT_EQ(shown[1], page.Lines().front());
    // A point near the corner belongs to the page too, so the tap that closes it need not hit a
    // label.
    EXPECT_TRUE(page.Covers(screen, {10, 10}));
    EXPECT_FALSE(page.Closed());
    page.Tap(screen, {10, 10});
    EXPECT_TRUE(page.Closed());

    // With no space to break at, 60 characters are cut at the limit into 44 and 16.
    const skyfleet::FileProblemPage unbroken({std::string(60, 'x')});
    EXPECT_EQ(unbroken.Lines(), (std::vector<std::string>{std::string(44, 'x'), std::string(16, 'x')}));
}

} // namespace
} // namespace hometest
