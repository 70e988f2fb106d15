/*
 * Checks the script language and, through it, the core game: which lines are refused, what
 * commands do to game time and the device clock, and what the dumps show after play. Run gives
 * back a status, the error text and one JSON value per dump. A malformed line anywhere stops the
 * script before it starts, so there are no dumps; a command that cannot be carried out stops it at
 * that point, and earlier dumps remain. The expected numbers build on a new game with 5000 coins,
 * four empty places and a first plane for 50.
 */
#include "ScriptRun.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using ScriptDriverTest = ScriptRunTest;

TEST_F(ScriptDriverTest, MalformedLine_NamesItsLineAndRunsNothing)
{
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"dump\nwait soon\ndump\n", "line 2"},
        {"# comment\n\nclick\n", "line 3"},
        {"drag place:0\n", "line 1"},
        {"tap nowhere\n", "line 1"},
        {"dump\nfly away\n", "line 2"},
        {"wait -1\n", "line 1"},
        {"key enter\n", "line 1"},
        {"sleep\n", "line 1"},
        {"dump\nsleep -0.5\n", "line 2"},
        {"sleep 7200\n", "line 1"},
        {"scroll ShopPlaneScroll 0\n", "line 1"},
        {"scroll ShopPlaneScroll up 0\n", "line 1"},
        {"scroll ShopPlaneScroll 0 nan\n", "line 1"},
        {"dump\nscroll ShopPlaneScroll 0 10 -1\n", "line 2"},
        {"scroll ShopPlaneScroll 0 10 1 2\n", "line 1"},
    };
    for (const auto& c : cases) {
        const auto result = Run(c.script);
        EXPECT_EQ(result.status, skyfleet::ScriptDriver::Status::Malformed) << c.script;
        EXPECT_NE(result.errors.find(c.line), std::string::npos) << result.errors;
        EXPECT_TRUE(result.dumps.empty()) << "nothing after or before a malformed line runs";
    }
}

// Words are split at any blank, lines at newlines: a script written on
// another system (tabs, CRLF) runs, and a last line without its newline counts.
TEST_F(ScriptDriverTest, TabsCarriageReturnsAndAnUnendedLastLine_AreReadAsWritten)
{
    const auto ok = Run("\tdump\r\nwait\t0.5 \r\n\r\n dump");
    ASSERT_EQ(ok.status, skyfleet::ScriptDriver::Status::Ok) << ok.errors;
    EXPECT_EQ(ok.dumps.size(), 2u);

    const auto bad = Run("dump\r\n\r\nclick\r\n");
    EXPECT_EQ(bad.status, skyfleet::ScriptDriver::Status::Malformed);
    EXPECT_NE(bad.errors.find("line 3"), std::string::npos) << bad.errors;
}

TEST_F(ScriptDriverTest, FreshGame_DumpShowsTheStartingState)
{
    const auto result = Run("dump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 1u);
    const auto& d = result.dumps[0];
    EXPECT_EQ(d["balances"]["coin"], 5000);
    EXPECT_EQ(d["balances"]["ruby"], 0);
    EXPECT_EQ(d["places"].size(), 4u);
    // An empty place is null in the dump, while an occupied one is an object.
    for (const auto& place : d["places"]) {
        EXPECT_TRUE(place.is_null());
    }
    EXPECT_EQ(d["buyPrice"], "50");
    // Only a lower bound, so further plane kinds do not break this test.
    EXPECT_GE(d["planeKinds"].size(), 16u);
    EXPECT_EQ(d["planeKinds"][0]["level"], 1);
    EXPECT_EQ(d["runway"]["slots"], 2);
    EXPECT_EQ(d["runway"]["text"], "0 /second");
    EXPECT_EQ(d["level"]["player"], 1);
    EXPECT_EQ(d["level"]["need"], 10);
}

TEST_F(ScriptDriverTest, BuyRestartDump_RestoresTheLayoutAndPrices)
{
    const auto result = Run("click BuyButton\nclick BuyButton\nrestart\ndump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    const auto& d = result.dumps.at(0);
    EXPECT_EQ(d["places"][0]["plane"], 1);
    EXPECT_EQ(d["places"][1]["plane"], 1);
    EXPECT_TRUE(d["places"][2].is_null());
    // The second plane costs 53: 50 × 1.07 = 53.5, truncated. The next price is worked out from
    // that truncated 53, not from 53.5.
    EXPECT_EQ(d["balances"]["coin"], 5000 - 50 - 53);
    EXPECT_EQ(d["buyPrice"], "56"); // 53 × 1.07 = 56.71, truncated
    // The store holds the price as text, and it must agree with the price shown after the restart.
    EXPECT_EQ(d["prefs"]["plane_price_0"], "56");
}

TEST_F(ScriptDriverTest, CoreLoop_BuyMergeFlyEarnCallBack)
{
    const auto result = Run(
        "click BuyButton\nclick BuyButton\n"
        "drag place:1 place:0\nwait 1\ndump\n"
        "click CloseMergePlaneButton\n" // the new level's panel blocks drags
        "drag place:0 runway\nwait 1\ndump\n"
        "wait 60\ntap place:0\nwait 3\ndump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    const auto& merged = result.dumps[0];
    EXPECT_EQ(merged["places"][0]["plane"], 2);
    EXPECT_TRUE(merged["places"][1].is_null());
    EXPECT_EQ(merged["unlockedPlane"], 2);
    // Merging two planes of level 1 gives one point.
    EXPECT_EQ(merged["level"]["xp"], 1);
    EXPECT_EQ(merged["dialogs"], Json::array({"MergePlanePanel"}));

    const auto& flying = result.dumps[1];
    EXPECT_EQ(flying["places"][0]["flying"], true);
    EXPECT_EQ(flying["runway"]["flying"], 1);

    const auto& back = result.dumps[2];
    // Tapping the plane's own place called it back, and the three seconds after the tap let it
    // arrive.
    EXPECT_EQ(back["places"][0]["flying"], false);
    EXPECT_EQ(back["runway"]["flying"], 0);
    // Only a rise is checked, so the test does not depend on how many laps fit into the minute.
    EXPECT_GT(back["balances"]["coin"].get<double>(), flying["balances"]["coin"].get<double>())
        << "a minute of laps pays";
}

// Purchases take the lowest free places. The first four planes fill places 0 to 3 and end as a
// level 3 on place 0. The next pair lands on 1 and 2 and becomes a level 2 on place 1; the last
// pair lands on 2 and 3 and becomes a level 2 on place 2. Joining these gives a level 3 on place
// 1, which makes the level 4 on place 0.
TEST_F(ScriptDriverTest, MergesUpToALevelUp_ThenTheClaimAddsAPlaceAndASlot)
{
    // Merges of levels 1, 1, 2, 1, 1, 2 and 3 give 1 + 1 + 2 + 1 + 1 + 2 + 3 = 11 points.
    const auto result = Run(
        "click BuyButton\nclick BuyButton\nclick BuyButton\nclick BuyButton\n"
        "drag place:1 place:0\nwait 1\nclick CloseMergePlaneButton\n" // level 2 is new
        "drag place:3 place:2\nwait 1\n"
        "drag place:2 place:0\nwait 1\nclick CloseMergePlaneButton\n" // level 3 is new
        "click BuyButton\nclick BuyButton\n"
        "drag place:2 place:1\nwait 1\n"
        "click BuyButton\nclick BuyButton\n"
        "drag place:3 place:2\nwait 1\n"
        "drag place:2 place:1\nwait 1\n"
        "drag place:1 place:0\nwait 1\ndump\n" // level 4 is new, and the player levels up
        "click CloseMergePlaneButton\nwait 1\ndump\n"
        "click ClaimButton\nwait 1\ndump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);

    const auto& merged = result.dumps[0];
    EXPECT_EQ(merged["places"][0]["plane"], 4);
    EXPECT_EQ(merged["level"]["player"], 2);
    // Level 1 needs 10 points, so 11 points reach level 2 and carry 1 over.
    EXPECT_EQ(merged["level"]["xp"], 1);
    EXPECT_EQ(merged["level"]["need"], 20);
    EXPECT_EQ(merged["dialogs"], Json::array({"MergePlanePanel"})) << "the reward waits for the new plane's panel";

    EXPECT_EQ(result.dumps[1]["dialogs"], Json::array({"LevelBonusPanel"}));

    const auto& claimed = result.dumps[2];
    EXPECT_TRUE(claimed["dialogs"].empty());
    EXPECT_EQ(claimed["places"].size(), 5u);
    EXPECT_EQ(claimed["runway"]["slots"], 3);
    // The claim is also written to the store, as text, so both copies have to change together.
    EXPECT_EQ(claimed["prefs"]["num_of_places"], "5");
    EXPECT_EQ(claimed["prefs"]["num_of_slot"], "3");
    // Each price is the one before times 1.07, truncated: 56 gives 59.92, so 59, and 71 gives
    // 75.97, so 75. The eight planes cost 494 and leave 4506 coins, which also shows that the
    // claim pays no coins.
    EXPECT_EQ(claimed["balances"]["coin"], 5000 - (50 + 53 + 56 + 59 + 63 + 67 + 71 + 75));
}

TEST_F(ScriptDriverTest, RefusedPurchase_ShowsTheToast)
{
    std::string script;
    // Four purchases fill the four places, so the fifth is refused for lack of space although
    // there are coins left.
    for (int i = 0; i < 5; ++i) {
        script += "click BuyButton\nwait 0.1\n";
    }
    script += "dump\n";
    const auto result = Run(script);
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    const auto& toasts = result.dumps.at(0)["toasts"];
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts[0], "No more parking space!");
}

TEST_F(ScriptDriverTest, LongPlay_DumpShowsTheLatestThousandToastsAndLogLines)
{
    // Each round shows a toast (the grid is full) until it has gone, and
    // logs the pause and the time away. Pauses sync the store: in memory
    // where the machine has it.
    if (std::filesystem::is_directory("/dev/shm")) {
        dataDir = "/dev/shm" / dataDir.filename();
    }
    // Half as many rounds again as the limit: with a limit of 1000 that is 1500 rounds, so up to
    // 500 may pass without a new toast.
    const int rounds = static_cast<int>(engine::Log::MAX_LINES) * 3 / 2; // a few clicks find the toast still up
    // The grid has to be full before the rounds begin, or their first clicks would buy planes
    // instead of showing toasts.
    std::string script = "click BuyButton\nclick BuyButton\nclick BuyButton\nclick BuyButton\n";
    for (int i = 0; i < rounds; ++i) {
        script += "click BuyButton\nwait 2.1\npause\nclock " + std::to_string(i + 1) + "\nresume\n";
    }
    script += "dump\n";
    const auto result = Run(script);
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    const auto& dump = result.dumps.at(0);
    EXPECT_EQ(dump["toasts"].size(), engine::Log::MAX_LINES);
    EXPECT_EQ(dump["toasts"].back(), "No more parking space!");
    ASSERT_EQ(dump["log"].size(), engine::Log::MAX_LINES);
    const std::string last = dump["log"].back();
    EXPECT_EQ(last.find("On Application Pause"), std::string::npos) << "the latest line is the last resume's: " << last;
    // The first line being gone shows that a full log drops its oldest lines and does not refuse
    // new ones.
    EXPECT_EQ(std::find(dump["log"].begin(), dump["log"].end(), "0 0"), dump["log"].end())
        << "the start's offline check, the first line, has gone";
}

TEST_F(ScriptDriverTest, CommandThatCannotBeCarriedOut_StopsWithAFailure)
{
    // The line is well formed and the button is looked up only when the click runs, so this is
    // Failed and not Malformed. The dump behind it is never reached.
    const auto result = Run("click NoSuchButton\ndump\n");
    EXPECT_EQ(result.status, skyfleet::ScriptDriver::Status::Failed);
    EXPECT_NE(result.errors.find("line 1"), std::string::npos);
    EXPECT_TRUE(result.dumps.empty());
}

TEST_F(ScriptDriverTest, WaitWhilePaused_MovesOnlyTheClock)
{
    const auto result = Run("dump\npause\nwait 60\ndump\nclick BuyButton\n");
    EXPECT_EQ(result.status, skyfleet::ScriptDriver::Status::Failed) << "a paused app takes no touches";
    ASSERT_EQ(result.dumps.size(), 2u);
    EXPECT_DOUBLE_EQ(result.dumps[1]["time"].get<double>(), result.dumps[0]["time"].get<double>())
        << "no game time passes in the background";
    EXPECT_NE(result.errors.find("line 5"), std::string::npos);
}

TEST_F(ScriptDriverTest, Sleep_PassesRealTimeOnlyInAnyState)
{
    const auto started = std::chrono::steady_clock::now();
    // The sleeps add up to 0.1 + 0.1 + 0.05 = 0.25 seconds. They are placed while the game runs,
    // while it is paused and after it has quit. Only a lower bound is checked below, as a busy
    // machine may take longer.
    const auto result = Run("dump\nsleep 0.1\ndump\npause\ndump\nsleep 0.1\nresume\npause\ndump\nquit\nsleep 0.05\n");
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 4u);
    EXPECT_GE(elapsed.count(), 0.25);
    EXPECT_DOUBLE_EQ(result.dumps[1]["time"].get<double>(), result.dumps[0]["time"].get<double>()) << "no frame ran";
    // Dumps 2 and 3 follow the first and the second pause. A tenth of a second of real time passed
    // between them, and the stored time must not show it.
    EXPECT_EQ(result.dumps[3]["prefs"]["offline_earning_time"], result.dumps[2]["prefs"]["offline_earning_time"])
        << "the device clock stood still while paused";
}

TEST_F(ScriptDriverTest, AfterQuit_OnlyRestartAndDumpMayFollow)
{
    // The dump after quit is answered and the click is refused. The test above shows that a sleep
    // may follow a quit as well.
    const auto result = Run("quit\ndump\nclick BuyButton\n");
    EXPECT_EQ(result.status, skyfleet::ScriptDriver::Status::Failed);
    EXPECT_EQ(result.dumps.size(), 1u);
    EXPECT_NE(result.errors.find("line 3"), std::string::npos);
}

// A fresh shop: only the first plane row is on sale, for 50 coins; the first
// airline level waits for 20 speed coins.
TEST_F(ScriptDriverTest, Shop_DumpShowsEveryRowAsItIsShown)
{
    const auto result = Run("dump\nclick ShopButton\ndump\nclick ShopAirlineTab\nwait 0.1\ndump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 3u);
    // The shop is described in the dump even while it is closed.
    EXPECT_EQ(result.dumps[0]["shop"]["open"], false);

    const auto& shop = result.dumps[1]["shop"];
    EXPECT_EQ(shop["open"], true);
    EXPECT_EQ(shop["tab"], 0);
    ASSERT_EQ(shop["planeRows"].size(), 16u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(shop["planeRows"][0], (Json{{"available", true}, {"price", "50"}, {"currency", "coin"}, {"pressable", true}}));
    // A row that is not on sale has an empty price and currency, and cannot be pressed.
    for (std::size_t j = 1; j < 16; ++j) {
        EXPECT_EQ(shop["planeRows"][j],
                  (Json{{"available", false}, {"price", ""}, {"currency", ""}, {"pressable", false}}))
            << j;
    }
    ASSERT_EQ(shop["airlineRows"].size(), 5u);
    EXPECT_EQ(shop["airlineRows"][0], (Json{{"state", 1}, {"price", "20"}, {"pressable", false}}));
    // A row in state 2 hides its price, where the first row, in state 1, shows one; neither can be
    // pressed here.
    EXPECT_EQ(shop["airlineRows"][4], (Json{{"state", 2}, {"price", ""}, {"pressable", false}}));
    EXPECT_EQ(result.dumps[2]["shop"]["tab"], 1);
}

TEST_F(ScriptDriverTest, Shop_APlaneBoughtThereArrivesBoxedAndOpensAfterTheClose)
{
    // The five seconds with the shop open show that waiting alone does not open the box; it opens
    // only in the four seconds after the close.
    const auto result = Run(
        "click ShopButton\nclick PlaneBuy0\nwait 5\ndump\n"
        "click CloseShopButton\nwait 4\ndump\n");
    ASSERT_EQ(result.status, skyfleet::ScriptDriver::Status::Ok) << result.errors;
    ASSERT_EQ(result.dumps.size(), 2u);
    EXPECT_EQ(result.dumps[0]["places"][0], (Json{{"box", 1}})) << "still boxed while the shop is open";
    EXPECT_EQ(result.dumps[0]["balances"]["coin"], 5000 - 50);
    // The shop follows the same price steps as the buy button: 50, then 53.
    EXPECT_EQ(result.dumps[0]["shop"]["planeRows"][0]["price"], "53");
    EXPECT_EQ(result.dumps[1]["places"][0]["plane"], 1);
}

// The last rows lie below the view: a click drags the list to them first; a
// row of a closed shop, or a list that is not there, cannot be reached.
TEST_F(ScriptDriverTest, Shop_AClickReachesARowOutOfViewAndScrollDragsTheList)
{
    // Row 15 is not on sale, so its click only drags the list down. The click on row 0 drags it
    // back up and buys. The two scrolls then press and drag on the list itself, and must not count
    // as clicks on a row.
    const auto reached = Run("click ShopButton\nclick PlaneBuy15\nclick PlaneBuy0\nscroll ShopPlaneScroll 0 -300\n"
                             "scroll ShopPlaneScroll 0 200 0.5\nwait 2\ndump\n");
    ASSERT_EQ(reached.status, skyfleet::ScriptDriver::Status::Ok) << reached.errors;
    EXPECT_EQ(reached.dumps.at(0)["places"][0], (Json{{"box", 1}})) << "back up to the first row, which buys";
    EXPECT_TRUE(reached.dumps.at(0)["places"][1].is_null()) << "the drags bought nothing";

    const struct {
        const char* script;
        const char* message;
    } refused[] = {
        {"click PlaneBuy3\n", "no button named `PlaneBuy3`"},
        {"click ShopButton\nscroll NoSuchList 0 100\n", "no scroll view named `NoSuchList`"},
        {"scroll ShopPlaneScroll 0 100\n", "no scroll view named `ShopPlaneScroll`"},
    };
    // Each script runs on its own, so in the first and third the shop was never opened, while in
    // the second it is open but has no list of that name.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.script);
        const auto result = Run(c.script);
        EXPECT_EQ(result.status, skyfleet::ScriptDriver::Status::Failed);
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    }
}

} // namespace
