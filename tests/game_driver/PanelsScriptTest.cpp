/*
 * Plays short scripts of clicks, typing, drags and waits on the game's panels and checks the JSON
 * state they dump. Run builds a new driver on the fixture's data folder, plays one script and
 * hands back its status with the last dump. Each test gets its own folder, but the Run calls
 * inside one test share it, so what the game has saved carries over from one script to the next.
 * The achievement test depends on that.
 */
#include "tools/driver/ScriptDriver.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>

namespace {

using Json = nlohmann::json;
using Status = skyfleet::ScriptDriver::Status;

// The panels through the script driver: the names and dump fields that
// checks outside this repository rely on.
class PanelsScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::PlatformLog().SetEchoToStderr(false);
        std::random_device seed;
        // The random number keeps tests that run at the same time out of each other's folders.
        dataDir = std::filesystem::temp_directory_path() / ("skyfleet-panels-" + std::to_string(seed()));
    }
    void TearDown() override
    {
        // The error_code overload reports a failure instead of throwing, so the cleanup cannot
        // fail a test that passed.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // The last dump of the script, and its status.
    std::pair<Status, Json> Run(const std::string& script)
    {
        skyfleet::SessionOptions options;
        options.dataDir = dataDir;
        // With a fixed start every run sees the same date and hour, whatever the machine's clock
        // says.
        options.clockStart = engine::ParseLocalDateTime("2026-12-24 09:00:00");
        options.adsFill = 0.0; // no interstitial over the panels
        std::ostringstream out, err;
        skyfleet::ScriptDriver driver(options, out, err);
        const Status status = driver.Run(script);
        Json last;
        std::istringstream lines(out.str());
        // Each output line has to be a complete JSON value, as parse throws on anything else. A
        // later line replaces the earlier one, and a script that printed nothing leaves a null
        // value.
        for (std::string line; std::getline(lines, line);) {
            last = Json::parse(line);
        }
        return {status, last};
    }

    std::filesystem::path dataDir;
};

TEST_F(PanelsScriptTest, TypeAndExchange_ShowInTheDump)
{
    // Of "-1a2" the field keeps only the digits, so the amount is 12. It is worth 120.0K, which is
    // 10,000 for each unit typed.
    const auto [status, dump] = Run("click ExchangeButton\n"
                                    "type ExchangeInput -1a2\n"
                                    "dump\n");
    ASSERT_EQ(status, Status::Ok);
    EXPECT_EQ(dump["exchange"]["amount"], 12.0);
    EXPECT_EQ(dump["exchange"]["valueText"], "120.0K");
    EXPECT_EQ(dump["texts"]["ExchangeInputText"], "12");
    EXPECT_EQ(dump["dialogs"], Json::array({"ExchangeDialog"}));
}

TEST_F(PanelsScriptTest, TypingIntoAFieldThatIsNotShown_StopsTheScript)
{
    // First the dialog that holds the field is closed, then it is open but has no field of that
    // name. Both lines are well formed, so the status is Failed and not Malformed.
    EXPECT_EQ(Run("type ExchangeInput 3\n").first, Status::Failed);
    EXPECT_EQ(Run("click ExchangeButton\ntype Nowhere 3\n").first, Status::Failed);
}

TEST_F(PanelsScriptTest, TheBoostAndTheCareer_ShowInTheDump)
{
    const auto [status, dump] = Run("click BoostButton\n"
                                    "click BuySpeedX2Button\n"
                                    "click CloseSpeedX2Button\n"
                                    "click CareerButton\n"
                                    "click CareerPlanesTab\n"
                                    "dump\n");
    ASSERT_EQ(status, Status::Ok);
    EXPECT_EQ(dump["boost"]["running"], false) << "a new game has no rubies";
    EXPECT_EQ(dump["toasts"], Json::array({"Not enough rubies!"}));
    EXPECT_EQ(dump["career"]["open"], true);
    // Tabs count from zero: the planes are tab 1, and the achievements further down are tab 2.
    EXPECT_EQ(dump["career"]["tab"], 1);
    EXPECT_EQ(dump["career"]["levelText"], "Level 1");
    EXPECT_EQ(dump["career"]["plane"], 1);
    EXPECT_EQ(dump["career"]["page"], 0);
    EXPECT_EQ(dump["offline"]["shown"], false);
}

TEST_F(PanelsScriptTest, SwipingTheGallery_TurnsItsPage)
{
    // A page is 420 canvas pixels, about 260 screen pixels of the 450-wide window.
    const std::string open = "click CareerButton\nclick CareerPlanesTab\n";
    // The swipe covers 150 of about 260 screen pixels, a little over half a page. The wait lets
    // the gallery come to rest before the dump.
    const auto [fastStatus, fast] = Run(open + "scroll CareerGallery -150 0\nwait 2\ndump\n");
    ASSERT_EQ(fastStatus, Status::Ok);
    EXPECT_EQ(fast["career"]["page"], 1) << "a fast swipe to the left shows the next plane";
    EXPECT_EQ(fast["texts"]["CareerPlaneTitle"], "?") << "not reached yet";

    // A new run starts with the career closed, so the script repeats the opening and the first
    // swipe to stand on page 1. Dragging 300 pixels back is more than one page, and the gallery
    // still ends on page 0.
    const auto [slowStatus, slow] =
        Run(open + "scroll CareerGallery -150 0\nwait 2\nscroll CareerGallery 300 0 0.5\nwait 2\ndump\n");
    ASSERT_EQ(slowStatus, Status::Ok);
    EXPECT_EQ(slow["career"]["page"], 0) << "a slow swipe back rests on the nearest page";
    EXPECT_EQ(slow["texts"]["CareerPlaneTitle"], "Sparrow");
}

TEST_F(PanelsScriptTest, APauseOfTwoMinutesWithAPlaneFlying_OffersTheCoins)
{
    // The plane has to be on the runway before the pause, as this is about what it earns while the
    // app is away. The short wait after the resume lets some frames run before the dump.
    const auto [status, dump] = Run("click BuyButton\n"
                                    "drag place:0 runway\n"
                                    "wait 1\n"
                                    "pause\n"
                                    "wait 120\n"
                                    "resume\n"
                                    "wait 0.1\n"
                                    "dump\n");
    ASSERT_EQ(status, Status::Ok);
    EXPECT_EQ(dump["offline"]["shown"], true);
    EXPECT_GT(dump["offline"]["value"].get<int>(), 0);
    // The text is the plain whole number, without a shortened form such as 120.0K.
    EXPECT_EQ(dump["offline"]["text"], std::to_string(dump["offline"]["value"].get<int>()));
}

// The achievement of a dump with that id.
Json AchievementIn(const Json& dump, const std::string& id)
{
    // The dump must have an "achievements" key, because operator[] on a const Json cannot add a
    // missing one. An unknown id gives a null value, which fails the caller's comparison.
    for (const auto& achievement : dump["achievements"]) {
        if (achievement["id"] == id) {
            return achievement;
        }
    }
    return {};
}

bool Pressable(const Json& dump, const std::string& button)
{
    const auto& buttons = dump["buttons"];
    // The dump lists buttons by name, and a button counts as pressable when its name is in that
    // list.
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

TEST_F(PanelsScriptTest, ANewPlayerWhoMergesTenTimes_CollectsAnAchievementInTheCareer)
{
    // Pairs of level-1 planes bought and merged, and the pairs merged on:
    // ten merges on the first four places.
    const std::string buyTwoAndMerge[] = {"click BuyButton\nclick BuyButton\ndrag place:1 place:0\nwait 1\n",
                                          "click BuyButton\nclick BuyButton\ndrag place:2 place:1\nwait 1\n",
                                          "click BuyButton\nclick BuyButton\ndrag place:3 place:2\nwait 1\n"};
    // Purchases fill the lowest free places, so each round leaves its level 2 on the place its
    // drag ends on. Place 0 grows to level 2, 3 and 4 at merges 1, 3 and 7. Merges 8 and 9 put a
    // level 2 on places 1 and 2, and merge 10 joins them into a level 3 on place 1.
    const std::string tenMerges = buyTwoAndMerge[0] + "click CloseMergePlaneButton\n" + // 1: a new level 2
                                  buyTwoAndMerge[1] + "drag place:1 place:0\nwait 1\n" + // 2, 3
                                  "click CloseMergePlaneButton\n" +                       // a new level 3
                                  buyTwoAndMerge[1] + buyTwoAndMerge[2] +                   // 4, 5
                                  "drag place:2 place:1\nwait 1\ndrag place:1 place:0\nwait 1\n" + // 6, 7
                                  "click CloseMergePlaneButton\n" +                       // a new level 4
                                  buyTwoAndMerge[1] + "click ClaimButton\nwait 1\n" +     // 8, player level 2
                                  buyTwoAndMerge[2] + "drag place:2 place:1\nwait 1\n";  // 9, 10
    const std::string openGoals = "click CareerButton\nwait 1\nclick CareerAchievementsTab\nwait 1\n";

    const auto [readyStatus, ready] = Run(tenMerges + openGoals + "dump\n");
    ASSERT_EQ(readyStatus, Status::Ok);
    EXPECT_EQ(AchievementIn(ready, "merge_10"),
              Json({{"id", "merge_10"}, {"currentStep", 10}, {"totalStep", 10}, {"isUnlocked", true}, {"received", false}}));
    EXPECT_EQ(ready["career"]["tab"], 2);
    EXPECT_TRUE(Pressable(ready, "Collect_merge_10"));
    EXPECT_FALSE(Pressable(ready, "Collect_merge_100")) << "a goal not reached has nothing to collect";

    // This run merges nothing: the ten merges must come from the data folder the first run left
    // behind.
    const auto [status, collected] = Run("click CareerButton\nwait 1\nclick CareerAchievementsTab\nwait 1\n"
                                         "click Collect_merge_10\nwait 1\ndump\n");
    ASSERT_EQ(status, Status::Ok);
    EXPECT_EQ(AchievementIn(collected, "merge_10")["received"], true);
    // The reward is 2000 coins on top of the first run's balance, so the check also fails if the
    // balance changes between the two runs.
    EXPECT_FLOAT_EQ(collected["balances"]["coin"].get<float>(), ready["balances"]["coin"].get<float>() + 2000.0f);
    EXPECT_FALSE(Pressable(collected, "Collect_merge_10")) << "its row is gone";
}

} // namespace

namespace {

TEST_F(PanelsScriptTest, ThePauseDialog_IsOnTheStackOverTheDimmedScreenUntilContinue)
{
    struct Case {
        const char* open;
        const char* close;
    };
    // Escape works both ways: the same key opens the dialog and closes it.
    const Case cases[] = {
        {"click PauseButton", "click PauseContinueButton"},
        {"key escape", "key escape"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        const auto [opened, shown] = Run(std::string(c.open) + "\nwait 0.5\ndump\n");
        ASSERT_EQ(opened, Status::Ok);
        EXPECT_EQ(shown["stack"], Json::parse(R"([{"type": "Pause", "showing": true}])"));
        EXPECT_EQ(shown["overlay"], true);

        // Each run starts a new driver, so the dialog has to be opened again before it can be
        // closed.
        const auto [closed, after] = Run(std::string(c.open) + "\nwait 0.5\n" + c.close + "\nwait 0.5\ndump\n");
        ASSERT_EQ(closed, Status::Ok);
        EXPECT_EQ(after["stack"], Json::array());
        EXPECT_EQ(after["overlay"], false);
    }
}

TEST_F(PanelsScriptTest, ThePauseMenu_LeadsToTheTitleAndPlayBackKeepsTheField)
{
    const auto [status, dump] = Run("click BuyButton\n"
                                    "click PauseButton\nwait 0.5\n"
                                    "click PauseMenuButton\nwait 1\n"
                                    "click PlayButton\nwait 2\n"
                                    "dump\n");
    ASSERT_EQ(status, Status::Ok);
    // The level-1 plane bought at the start must still stand on its place after the trip to the
    // title and back.
    EXPECT_EQ(dump["places"][0]["plane"], 1);
}

} // namespace
