/*
 * Feeds short command scripts to the fixture's Run and compares the returned status, error text
 * and JSON dumps with the expected ad behaviour. Each dump command in a script yields one entry in
 * result.dumps, in script order, so dumps.at(0) belongs to the first one. Scripts meant to succeed
 * assert Status::Ok before any dump is read, because a script that stopped early would leave fewer
 * entries. The waits inside a script matter as much as its clicks: ads load, show their close
 * button and pay out only after set times.
 */
#include "ScriptRun.h"

#include <algorithm>

namespace {

using AdsScriptTest = ScriptRunTest;
using Status = skyfleet::ScriptDriver::Status;

// Matches whole log lines exactly, so a line with any extra prefix or suffix is not counted. The
// dump must hold a "log" array, as a const lookup does not create a missing key.
long Count(const Json& dump, const std::string& line)
{
    const auto& log = dump["log"];
    return std::count(log.begin(), log.end(), line);
}

TEST_F(AdsScriptTest, AdsCommands_AreCheckedLikeEveryLine)
{
    for (const char* line : {"ads\n", "ads fill\n", "ads fill 2\n", "ads fill -0.5\n", "ads latency -1\n",
                             "ads latency 1e9\n", "ads volume 1\n", "ads fill 0.5 1\n"}) {
        SCOPED_TRACE(line);
        const auto result = Run(line);
        EXPECT_EQ(result.status, Status::Malformed);
        EXPECT_NE(result.errors.find("line 1"), std::string::npos) << result.errors;
    }
}

TEST_F(AdsScriptTest, Dump_ShowsTheAdsAndTheRubyDialog)
{
    // After 1.1 seconds all three ads have finished loading, yet nothing has been opened, which
    // gives the idle state checked below.
    const auto result = Run("wait 1.1\ndump\n", 1.0);
    ASSERT_EQ(result.status, Status::Ok) << result.errors;
    const Json& d = result.dumps.at(0);
    EXPECT_EQ(d["ads"]["banner"], (Json{{"exists", true}, {"loaded", true}, {"shown", false}}));
    EXPECT_EQ(d["ads"]["interstitial"], (Json{{"loaded", true}, {"showing", false}}));
    EXPECT_EQ(d["ads"]["rewarded"], (Json{{"loaded", true}, {"showing", false}, {"remaining", 0}}));
    const auto& requests = d["ads"]["requests"];
    // Asserted rather than expected, since the fixed indexes below would otherwise run past the
    // end. The order of the requests is part of the check.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0]["kind"], "banner");
    EXPECT_EQ(requests[1]["kind"], "interstitial");
    EXPECT_EQ(requests[2]["kind"], "rewarded");
    for (const auto& r : requests) {
        EXPECT_EQ(r["keywords"], Json::array({"game"}));
        EXPECT_EQ(r["extras"], (Json{{"color_bg", "9B30FF"}}));
        // The simulator and the device ads.json names.
        EXPECT_EQ(r["testDevices"], Json::array({"SIMULATOR", "4C30864099FDD31FE9BA81F6C9D069B8"}));
        EXPECT_EQ(r["childDirected"], false);
        EXPECT_FALSE(r["unitId"].get<std::string>().empty());
    }
    // Compares the whole object, so a field added to the dialog's dump fails here until it is
    // listed.
    EXPECT_EQ(d["rubyDialog"], (Json{{"open", false},
                                     {"buttonShown", false},
                                     {"countdownShown", false},
                                     {"countdownText", "00:00"},
                                     {"rewardText", "0"}}))
        << "the dialog has not opened yet";
}

TEST_F(AdsScriptTest, AWatchedVideo_PaysFiveRubiesAndStartsTheCountdownAtFiveMinutes)
{
    // The ad covers the game at the first dump, its close button is there 3.1 seconds later, and
    // the third dump sees the dialog behind it. The last wait of 15.05 seconds just outlasts the
    // 15-second video, so the countdown has barely begun and still reads 05:00.
    const auto result = Run("wait 1.5\n"
                            "click RubyButton\n" // a fresh install: a house ad first
                            "dump\n"
                            "wait 3.1\n"
                            "dump\n"
                            "click CloseAdButton\n"
                            "wait 1\n"
                            "dump\n"
                            "click WatchVideoButton\n"
                            "wait 15.05\n"
                            "dump\n",
                            1.0);
    ASSERT_EQ(result.status, Status::Ok) << result.errors;
    const auto& underAd = result.dumps.at(0);
    EXPECT_EQ(underAd["ads"]["interstitial"]["showing"], true);
    EXPECT_EQ(underAd["buttons"], Json::array()) << "nothing can be pressed before the close button shows";
    EXPECT_EQ(result.dumps.at(1)["buttons"], Json::array({"CloseAdButton"}));

    const auto& open = result.dumps.at(2);
    EXPECT_EQ(open["rubyDialog"]["open"], true);
    EXPECT_EQ(open["rubyDialog"]["buttonShown"], true);
    EXPECT_EQ(open["rubyDialog"]["rewardText"], "5");

    const auto& paid = result.dumps.at(3);
    EXPECT_EQ(paid["balances"]["ruby"], 5.0);
    EXPECT_EQ(paid["toasts"], Json::array({"You've received 5 rubies"}));
    EXPECT_EQ(paid["rubyDialog"]["buttonShown"], false);
    EXPECT_EQ(paid["rubyDialog"]["countdownShown"], true);
    EXPECT_EQ(paid["rubyDialog"]["countdownText"], "05:00");
    EXPECT_EQ(paid["ads"]["rewarded"]["showing"], false);
    // The event must arrive exactly once, or the reward could be paid twice. Its logged amount is
    // 1 although the balance grows by 5 rubies.
    EXPECT_EQ(Count(paid, "HandleRewardBasedVideoRewarded event received for 1 reward"), 1);
}

TEST_F(AdsScriptTest, UnderAFullScreenAd_TheGameTakesNoTouch)
{
    // The second click is well-formed but cannot be carried out one second into the ad, hence
    // Failed and not Malformed.
    const auto result = Run("wait 1.5\nclick CareerButton\nwait 1\nclick BuyButton\n", 1.0);
    EXPECT_EQ(result.status, Status::Failed);
    EXPECT_NE(result.errors.find("CloseAdButton"), std::string::npos) << result.errors;
}

TEST_F(AdsScriptTest, TheVideoCountsDownWhileItCoversTheGame)
{
    // Five seconds into the 15-second video, 15 - 5 = 10 seconds remain.
    const auto result = Run("wait 1.5\nclick RubyButton\nwait 3.1\nclick CloseAdButton\nwait 1\n"
                            "click WatchVideoButton\nwait 5\ndump\n",
                            1.0);
    ASSERT_EQ(result.status, Status::Ok) << result.errors;
    const auto& rewarded = result.dumps.at(0)["ads"]["rewarded"];
    EXPECT_EQ(rewarded["showing"], true);
    EXPECT_EQ(rewarded["remaining"], 10);
}

TEST_F(AdsScriptTest, TheCareerTwiceWithinNinetySeconds_ShowsOneHouseAd)
{
    // The second click on CareerButton comes about 33 seconds after the first (3.1 + 30), well
    // inside the ninety.
    const auto result = Run("wait 1.5\nclick CareerButton\nwait 3.1\nclick CloseAdButton\nclick CloseCareerButton\n"
                            "wait 30\nclick CareerButton\nwait 1\ndump\n",
                            1.0);
    ASSERT_EQ(result.status, Status::Ok) << result.errors;
    const auto& d = result.dumps.at(0);
    EXPECT_EQ(Count(d, "HandleInterstitialOpened event received"), 1);
    EXPECT_EQ(d["ads"]["interstitial"]["showing"], false);
    // An ad was ready, so it is the interval that kept it from showing and not a lack of one.
    EXPECT_EQ(d["ads"]["interstitial"]["loaded"], true);
}

TEST_F(AdsScriptTest, FillAndLatency_HoldForLaterLoadsAndAcrossRestarts)
{
    // Both settings are made before the restart, so the loads that follow it must still obey them.
    // The dumps fall at 2 and 3.1 seconds, on either side of the 3-second latency: the first
    // proves the delay, the second the failed fill.
    const auto result = Run("ads fill 0\nads latency 3\nrestart\nwait 2\ndump\nwait 1.1\ndump\n", 1.0);
    ASSERT_EQ(result.status, Status::Ok) << result.errors;
    const std::string failed = "HandleInterstitialFailedToLoad event received with message: No fill";
    EXPECT_EQ(Count(result.dumps.at(0), failed), 0) << "a load takes 3 seconds now";
    EXPECT_EQ(Count(result.dumps.at(1), failed), 1);
    EXPECT_EQ(result.dumps.at(1)["ads"]["interstitial"]["loaded"], false);
}

} // namespace
