/*
 * Runs the real home scene against the simulated ad network and checks when the ad controller asks
 * for an ad, shows it, hides it and logs its events. The tests load the scene, then press buttons,
 * call the framework's entry points or raise ad events, and compare the network's status and
 * request list, the log and the saved interstitial stamp. Time is simulated, so the waits are
 * chosen against the load time, the length of an ad or the 60-second spacing. Settings that shape
 * the first requests have to be in place before the first frame.
 */
#include "AdsHomeFixture.h"

#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/audio/AudioSystem.h"

#include <functional>

namespace {

using Vantorel::AdKind;
using Vantorel::CUtils;

// Preference key of the time, in local seconds, at which an interstitial was last shown. Its
// absence means none has been shown yet, and a test may write it to make the period run.
constexpr const char* STAMP = "show_ads_time";

class AdmobControllerTest : public AdsHomeTest {
protected:
    // The scene with its ads loaded and the interstitial spacing the rules speak of.
    void LoadWithAds()
    {
        LoadHome();
        Config().adPeriod = 60;
        // 66 steps of 1/60 s, in which the ads asked for at the start finish loading; a trigger
        // before that would find nothing to show.
        Wait(1.1);
    }
    [[nodiscard]] bool InterstitialShowing() { return ads().CurrentStatus().interstitialShowing; }
    // Gives 0 when there is no stamp, so tests for a missing one ask HasKey instead.
    [[nodiscard]] static double Stamp() { return Vantorel::CPlayerPrefs::GetDouble(STAMP, 0.0); }
    [[nodiscard]] double Now() { return clock().NowLocalSeconds(); }
};

TEST_F(AdmobControllerTest, Start_AsksForTheBannerTheInterstitialAndTheVideoWithTheListedSettings)
{
    // Loading alone runs no frame, so the controller has not started yet. The ids must be changed
    // here: the frame below starts it, and it sends its three requests with the ids it finds then.
    world().LoadSceneNow(scenes::HOME_SCENE);
    Config().admob.androidBanner = "  banner-id\n";
    Config().admob.androidInterstitial = "\tinterstitial-id ";
    Config().admob.androidRewarded = "video-id\r\n";
    Frame();
    const auto& requests = ads().Requests();
    // Fatal on a mismatch, as the loop below uses the request's index on two arrays of three.
    ASSERT_EQ(requests.size(), 3u);
    const AdKind kinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo};
    const char* ids[] = {"banner-id", "interstitial-id", "video-id"};
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(ids[i]);
        const auto& r = requests[i];
        EXPECT_EQ(r.kind, kinds[i]);
        EXPECT_EQ(r.unitId, ids[i]) << "white space at both ends is trimmed";
        // No device id of ours without ads.json naming one (the script
        // driver's test reads the shipped file, which does).
        EXPECT_EQ(r.request.testDevices, std::vector<std::string>{"SIMULATOR"});
        EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(r.request.childDirected, false);
        ASSERT_EQ(r.request.extras.size(), 1u);
        EXPECT_EQ(r.request.extras[0], (std::pair<std::string, std::string>{"color_bg", "9B30FF"}));
    }
    EXPECT_FALSE(ads().CurrentStatus().bannerShown) << "the banner waits for a dialog";
}

TEST_F(AdmobControllerTest, FirstTriggerOfAFreshInstall_ShowsTheLoadedInterstitialAndStampsTheClock)
{
    LoadWithAds();
    ASSERT_FALSE(Vantorel::CPlayerPrefs::HasKey(STAMP));
    Press("CareerButton");
    EXPECT_TRUE(InterstitialShowing());
    // 0.05 s leaves room for three frames between the stamp and this reading.
    EXPECT_NEAR(Stamp(), Now(), 0.05);
}

TEST_F(AdmobControllerTest, TriggersWithinThePeriod_ShowAndAskForNothing)
{
    LoadWithAds();
    Press("CareerButton");
    const double first = Stamp();
    // CloseAd fails while the ad has no close button on screen; after 3.1 s it has to be there.
    Wait(3.1);
    ASSERT_TRUE(CloseAd());
    Wait(1.9); // the next interstitial loads meanwhile
    Press("CloseCareerButton");
    // Counted after the reload that followed the closing, so that a request made by the second
    // trigger would show up as one more.
    const auto requests = ads().Requests().size();
    Press("CareerButton"); // 5 seconds after the first
    EXPECT_FALSE(InterstitialShowing());
    EXPECT_EQ(ads().Requests().size(), requests) << "not even a request";
    // A trigger that is turned down must leave the stamp alone; otherwise repeated presses would
    // keep pushing the next ad away.
    EXPECT_DOUBLE_EQ(Stamp(), first);

    Press("CloseCareerButton");
    // Jumps from about 5 to 60 seconds after the stamp without running the frames between.
    clock().Set(first + 60.0);
    Press("CareerButton");
    EXPECT_TRUE(InterstitialShowing()) << "60 seconds after the first it shows again";
    EXPECT_GT(Stamp(), first);
}

TEST_F(AdmobControllerTest, ATriggerWithNoneLoaded_AsksForOneAndStampsNothing)
{
    // Set before the scene loads, so that the requests made at the start fail too and no
    // interstitial is ready.
    ads().SetFillRate(0.0);
    LoadWithAds();
    // Already includes the start's failed request. Each trigger then adds one, and the second is
    // not held back by the period because the first left no stamp.
    const auto before = RequestCount(AdKind::Interstitial);
    CUtils::ShowInterstitialAd();
    EXPECT_FALSE(InterstitialShowing());
    EXPECT_FALSE(Vantorel::CPlayerPrefs::HasKey(STAMP));
    EXPECT_EQ(RequestCount(AdKind::Interstitial), before + 1);
    CUtils::ShowInterstitialAd();
    EXPECT_EQ(RequestCount(AdKind::Interstitial), before + 2) << "the next trigger tries again";
}

TEST_F(AdmobControllerTest, ClosingAnInterstitial_AsksForTheNextAtOnce)
{
    LoadWithAds();
    CUtils::ShowInterstitialAd();
    Wait(3.1);
    // Taken while the ad is still open, so that the request made on closing shows up as one more.
    const auto before = RequestCount(AdKind::Interstitial);
    ASSERT_TRUE(CloseAd());
    Frame();
    EXPECT_EQ(Logged("HandleInterstitialClosed event received"), 1);
    EXPECT_EQ(RequestCount(AdKind::Interstitial), before + 1);
    Wait(1.0);
    EXPECT_TRUE(ads().CurrentStatus().interstitialLoaded);
}

TEST_F(AdmobControllerTest, ClosingAVideo_ReloadsItWithOrWithoutAReward)
{
    LoadWithAds();
    CUtils::SetActionTime("show_ads"); // no interstitial after the video's return
    // The second pass depends on the first: the video it shows is the one reloaded after the
    // watched one, which the wait at the end of the loop lets finish loading.
    for (const bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        const auto before = RequestCount(AdKind::RewardedVideo);
        Ads().ShowRewardBasedVideo();
        // A whole video ends within 15.1 s and closes by itself; after 2 s it is still playing and
        // has to be closed by hand.
        Wait(watched ? 15.1 : 2.0);
        if (!watched) {
            ASSERT_TRUE(CloseAd());
        }
        Frame();
        EXPECT_EQ(RequestCount(AdKind::RewardedVideo), before + 1);
        EXPECT_EQ(engine::PlatformLog().Lines().back(), "HandleRewardBasedVideoClosed event received")
            << "the reload comes before the line";
        Wait(1.0);
        EXPECT_TRUE(Ads().rewardBasedVideo->IsLoaded());
    }
}

TEST_F(AdmobControllerTest, TheBanner_ShowsAndHidesThroughTheFrameworkCalls)
{
    LoadWithAds();
    CUtils::ShowBannerAd();
    EXPECT_TRUE(ads().CurrentStatus().bannerShown);
    CUtils::CloseBannerAd();
    EXPECT_FALSE(ads().CurrentStatus().bannerShown);
    CUtils::CloseBannerAd();
    EXPECT_FALSE(ads().CurrentStatus().bannerShown) << "closing a hidden banner is harmless";
    // The same pair called on the controller directly must end in the same state.
    Ads().ShowBanner();
    Ads().HideBanner();
    EXPECT_FALSE(ads().CurrentStatus().bannerShown);
}

TEST_F(AdmobControllerTest, ThePauseMenu_ShowsTheBannerAndLeavingItHidesIt)
{
    LoadWithAds();
    Vantorel::CPlayerPrefs::SetDouble(STAMP, Now()); // an interstitial just shown: none now
    Press("PauseButton");
    Wait(0.5);
    EXPECT_FALSE(InterstitialShowing());
    EXPECT_TRUE(ads().CurrentStatus().bannerShown);
    Press("PauseContinueButton");
    Wait(0.5);
    EXPECT_FALSE(ads().CurrentStatus().bannerShown);
}

TEST_F(AdmobControllerTest, WithoutAnyAdYet_TheEntryPointsDoNothing)
{
    world().LoadSceneNow(scenes::HOME_SCENE); // the controller has not started
    CUtils::ShowBannerAd();
    CUtils::CloseBannerAd();
    Ads().ShowRewardBasedVideo();
    EXPECT_FALSE(Ads().ShowInterstitial());
    // The static call has to accept a null argument and return quietly.
    Vantorel::AdmobController::ShowInterstitial(nullptr);
    EXPECT_EQ(Logged("Reward based video ad is not ready yet"), 1);
    EXPECT_FALSE(ads().CurrentStatus().bannerExists);
}

TEST_F(AdmobControllerTest, EveryAdEvent_WritesItsLine)
{
    LoadWithAds();
    auto& a = Ads();
    struct Case {
        std::function<void()> raise;
        const char* line;
    };
    // The events are raised straight on the ad objects, so the handlers are reached without
    // steering the network into each outcome. The lambdas hold the controller by reference, which
    // works as the table does not outlive this test.
    const Case cases[] = {
        {[&] { a.bannerView->onAdLoaded.Invoke(); }, "HandleAdLoaded event received."},
        {[&] { a.bannerView->onAdFailedToLoad.Invoke("m1"); }, "HandleFailedToReceiveAd event received with message: m1"},
        {[&] { a.bannerView->onAdOpening.Invoke(); }, "HandleAdOpened event received"},
        {[&] { a.bannerView->onAdClosed.Invoke(); }, "HandleAdClosed event received"},
        {[&] { a.bannerView->onAdLeavingApplication.Invoke(); }, "HandleAdLeftApplication event received"},
        {[&] { a.interstitial->onAdLoaded.Invoke(); }, "HandleInterstitialLoaded event received."},
        {[&] { a.interstitial->onAdFailedToLoad.Invoke("m2"); },
         "HandleInterstitialFailedToLoad event received with message: m2"},
        {[&] { a.interstitial->onAdOpening.Invoke(); }, "HandleInterstitialOpened event received"},
        {[&] { a.interstitial->onAdClosed.Invoke(); }, "HandleInterstitialClosed event received"},
        {[&] { a.interstitial->onAdLeavingApplication.Invoke(); }, "HandleInterstitialLeftApplication event received"},
        {[&] { a.rewardBasedVideo->onAdLoaded.Invoke(); }, "HandleRewardBasedVideoLoaded event received"},
        {[&] { a.rewardBasedVideo->onAdFailedToLoad.Invoke("m3"); },
         "HandleRewardBasedVideoFailedToLoad event received with message: m3"},
        {[&] { a.rewardBasedVideo->onAdOpening.Invoke(); }, "HandleRewardBasedVideoOpened event received"},
        {[&] { a.rewardBasedVideo->onAdStarted.Invoke(); }, "HandleRewardBasedVideoStarted event received"},
        {[&] { a.rewardBasedVideo->onAdRewarded.Invoke(Vantorel::AdReward{"coins", 2.5}); },
         "HandleRewardBasedVideoRewarded event received for 2.5 coins"},
        {[&] { a.rewardBasedVideo->onAdClosed.Invoke(); }, "HandleRewardBasedVideoClosed event received"},
        {[&] { a.rewardBasedVideo->onAdLeavingApplication.Invoke(); },
         "HandleRewardBasedVideoLeftApplication event received"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Cleared for each case, so that a line left by the case before cannot pass for this
        // one's. Just the last line is compared, because a handler can do more than log: a closed
        // interstitial also asks for the next.
        engine::PlatformLog().Clear();
        c.raise();
        ASSERT_FALSE(engine::PlatformLog().Lines().empty());
        EXPECT_EQ(engine::PlatformLog().Lines().back(), c.line);
    }
}

TEST_F(AdmobControllerTest, FillRateZero_LogsEveryFailureWithTheNetworksMessage)
{
    ads().SetFillRate(0.0);
    LoadHome();
    Wait(1.1);
    EXPECT_EQ(Logged("HandleFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_EQ(Logged("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
    EXPECT_EQ(Logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
    Ads().ShowRewardBasedVideo();
    EXPECT_EQ(Logged("Reward based video ad is not ready yet"), 1);
    // Far longer than a load takes, so a retry would have raised the count to 2.
    Wait(30.0);
    EXPECT_EQ(Logged("HandleInterstitialFailedToLoad event received with message: No fill"), 1) << "no retry";
}

TEST_F(AdmobControllerTest, AFullScreenAd_PausesTheGameAsOnAPhone)
{
    LoadWithAds();
    auto& audio = world().Get<engine::AudioSystem>();
    // Drops the lines written while loading, so that the two pause counts below start from zero.
    engine::PlatformLog().Clear();
    Press("CareerButton");
    Frame(); // the ad takes the screen at the next frame
    EXPECT_EQ(Logged("On Application Pause"), 1) << "the pause hooks ran";
    EXPECT_TRUE(audio.Paused()) << "music stops";
    EXPECT_TRUE(Vantorel::CPlayerPrefs::HasKey("offline_earning_time")) << "the home scene saved as on a pause";
    // World time moves with frames. While the app is covered, Wait moves just the clock and the
    // ad, so an unchanged time shows that no frame ran.
    const double gameTime = world().GetTime().time;
    Wait(3.5);
    EXPECT_DOUBLE_EQ(world().GetTime().time, gameTime) << "no frame runs under the ad";
    ASSERT_TRUE(CloseAd());
    // The pause and the resume write the same line, so the closing takes the count from 1 to 2.
    EXPECT_EQ(Logged("On Application Pause"), 2) << "and the resume hooks when it closes";
    EXPECT_FALSE(audio.Paused());
    // About 4.5 seconds after the stamp, well inside the 60, so a trigger on resume must be turned
    // down.
    Wait(1.0);
    EXPECT_FALSE(InterstitialShowing()) << "the resume's own interstitial keeps to the period";
}

} // namespace
