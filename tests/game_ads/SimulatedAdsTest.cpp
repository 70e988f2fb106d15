/*
 * Fixes how the simulated ad network behaves: when a load ends, how its outcome is drawn, in what
 * order events come and how long an ad covers the game. The fixture writes the events of a watched
 * ad into one list and the app's pause calls into another, and tests compare whole lists, so an
 * extra, absent or misplaced event fails. Calls such as LoadAd and Show are followed by a Frame or
 * Wait, because their events are delivered at the start of a later frame.
 */
#include "AdsTestWorld.h"

#include "advertising/simulated/HousePages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Vantorel::AdSize;
using Vantorel::AdPosition;
using Vantorel::AdsSettings;
using Vantorel::AdReward;

const Vantorel::AdRequest REQUEST = Vantorel::AdRequest::Builder().AddKeyword("game").Build();

// Sets the fill rate alone; the load time keeps its default of one second, which the waits in the
// tests count on.
AdsSettings Quick(double fill = 1.0)
{
    AdsSettings settings;
    settings.fillRate = fill;
    return settings;
}

// Hears the app's pause hooks.
class PauseProbe final : public engine::Behaviour<PauseProbe> {
public:
    // Points at the fixture's list and is dereferenced unchecked, so it must be set before the
    // first pause.
    std::vector<bool>* heard = nullptr;
    void OnApplicationPause(bool paused) override { heard->push_back(paused); }
};

class SimulatedAdsTest : public ::testing::Test, protected AdsTestWorld {
protected:
    explicit SimulatedAdsTest(AdsSettings settings = Quick()) : AdsTestWorld(std::move(settings))
    {
        world().CreateObject("probe").AddComponent<PauseProbe>().heard = &pauses;
    }

    // Listen to every event of an interstitial.
    void Watch(Vantorel::InterstitialAd& ad)
    {
        tokens.push_back(ad.onAdLoaded.Subscribe([this] { events.push_back("loaded"); }));
        tokens.push_back(ad.onAdFailedToLoad.Subscribe([this](const std::string& m) { events.push_back("failed: " + m); }));
        tokens.push_back(ad.onAdOpening.Subscribe([this] { events.push_back("opening"); }));
        tokens.push_back(ad.onAdClosed.Subscribe([this] { events.push_back("closed"); }));
        tokens.push_back(ad.onAdLeavingApplication.Subscribe([this] { events.push_back("leaving"); }));
    }
    void Watch(Vantorel::RewardBasedVideoAd& ad)
    {
        tokens.push_back(ad.onAdLoaded.Subscribe([this] { events.push_back("loaded"); }));
        tokens.push_back(ad.onAdFailedToLoad.Subscribe([this](const std::string& m) { events.push_back("failed: " + m); }));
        tokens.push_back(ad.onAdOpening.Subscribe([this] { events.push_back("opening"); }));
        tokens.push_back(ad.onAdStarted.Subscribe([this] { events.push_back("started"); }));
        tokens.push_back(ad.onAdRewarded.Subscribe([this](const AdReward& r) {
            // Cut to an int so that an amount of 1.0 reads "1" and not "1.000000".
            events.push_back("rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
        }));
        tokens.push_back(ad.onAdClosed.Subscribe([this] { events.push_back("closed"); }));
    }
    void Watch(Vantorel::BannerView& ad)
    {
        tokens.push_back(ad.onAdLoaded.Subscribe([this] { events.push_back("loaded"); }));
        tokens.push_back(ad.onAdOpening.Subscribe([this] { events.push_back("opening"); }));
        tokens.push_back(ad.onAdClosed.Subscribe([this] { events.push_back("closed"); }));
        tokens.push_back(ad.onAdLeavingApplication.Subscribe([this] { events.push_back("leaving"); }));
    }

    std::unique_ptr<Vantorel::InterstitialAd> LoadedInterstitial()
    {
        auto ad = ads().MakeInterstitial("unit");
        Watch(*ad);
        ad->LoadAd(REQUEST);
        Wait(1.0);
        EXPECT_TRUE(ad->IsLoaded());
        // Drops the "loaded" entry, so a caller's list begins with what showing the ad causes.
        events.clear();
        return ad;
    }

    std::vector<std::string> events;
    std::vector<bool> pauses;
    // Declared last and so destroyed first: the subscriptions go before the lists their handlers
    // write into.
    std::vector<engine::Subscription> tokens;
};

TEST_F(SimulatedAdsTest, Events_ArriveAtTheNextFrameStartNeverInsideTheCall)
{
    // With no load time left, the wait for the next frame is the one thing that can delay the
    // event.
    ads().SetLoadSeconds(0.0);
    auto ad = ads().MakeInterstitial("unit");
    Watch(*ad);
    ad->LoadAd(REQUEST);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ad->IsLoaded());
    bool heardInsideAFrame = false;
    struct Spy final : engine::Behaviour<Spy> {
        bool* flag = nullptr;
        std::vector<std::string>* events = nullptr;
        // Stays true once set. If events came after the updates, the list would still be empty
        // here and the flag would remain false for this frame.
        void Update() override { *flag = *flag || !events->empty(); }
    };
    auto& spy = world().CreateObject("spy").AddComponent<Spy>();
    spy.flag = &heardInsideAFrame;
    spy.events = &events;
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(heardInsideAFrame) << "delivered before the frame's updates";
}

TEST_F(SimulatedAdsTest, Load_TakesTheConfiguredTime)
{
    auto ad = ads().MakeInterstitial("unit");
    Watch(*ad);
    ad->LoadAd(REQUEST);
    Wait(0.95);
    EXPECT_TRUE(events.empty());
    // 0.95 + 0.06 = 1.01 seconds, so the two checks lie on either side of the one-second load.
    Wait(0.06);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(SimulatedAdsTest, BlankUnitIds_FailAsARealNetworkWould)
{
    for (const char* id : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(std::string("[") + id + "]");
        events.clear();
        auto ad = ads().MakeInterstitial(id);
        Watch(*ad);
        ad->LoadAd(REQUEST);
        // One frame is enough: a blank id fails without taking the load time.
        Frame();
        EXPECT_EQ(events, std::vector<std::string>{std::string("failed: ") + Vantorel::SimulatedAds::EMPTY_UNIT_MESSAGE});
        EXPECT_FALSE(ad->IsLoaded());
    }
}

TEST_F(SimulatedAdsTest, FillRate_DrawsPerLoadFromTheSeed)
{
    // The same seed gives the same outcomes; another seed other ones.
    auto outcomes = [](std::uint64_t seed) {
        // Each run builds its own world and network, so the draws begin at the seed and do not
        // depend on earlier loads.
        AdsSettings settings = Quick(0.5);
        settings.seed = seed;
        settings.loadSeconds = 0.0;
        engine::World world;
        Vantorel::SimulatedAds network(world, settings);
        std::string seen;
        for (int i = 0; i < 32; ++i) {
            auto ad = network.MakeInterstitial("unit");
            ad->LoadAd(REQUEST);
            // Loads take no time here, so a frame of zero length delivers the outcome before the
            // next ad is made.
            network.BeginFrame(0.0);
            seen += ad->IsLoaded() ? '1' : '0';
        }
        return seen;
    };
    EXPECT_EQ(outcomes(7), outcomes(7));
    EXPECT_NE(outcomes(7), outcomes(8));
    const auto mixed = outcomes(7);
    EXPECT_NE(mixed.find('1'), std::string::npos);
    EXPECT_NE(mixed.find('0'), std::string::npos);
}

TEST_F(SimulatedAdsTest, FillRateChanges_HoldForLoadsThatStartAfterThem)
{
    auto ad = ads().MakeInterstitial("unit");
    Watch(*ad);
    ad->LoadAd(REQUEST);
    // The outcome of the running load is already settled when it starts, so this change is first
    // felt by the second load.
    ads().SetFillRate(0.0);
    Wait(1.0);
    EXPECT_EQ(events, std::vector<std::string>{"loaded"});
    ad->LoadAd(REQUEST);
    Wait(1.0);
    EXPECT_EQ(events.back(), "failed: No fill");
}

TEST_F(SimulatedAdsTest, Interstitial_CoversTheAppFromTheNextFrameUntilClosed)
{
    auto ad = LoadedInterstitial();
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Covered());
    Frame();
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    EXPECT_TRUE(Covered());
    EXPECT_EQ(pauses, std::vector<bool>{true});

    // Kept to show that game time stands still: it is compared again after about three seconds
    // under the ad.
    const double time = world().GetTime().time;
    EXPECT_FALSE(PressAd(Vantorel::house_pages::CLOSE_BUTTON)) << "no close button before its delay";
    Wait(2.9);
    EXPECT_FALSE(PressAd(Vantorel::house_pages::CLOSE_BUTTON));
    // 2.9 + 0.15 = 3.05 seconds; the close button appears between the two checks.
    Wait(0.15);
    EXPECT_DOUBLE_EQ(world().GetTime().time, time) << "no frame runs under the ad";
    ASSERT_TRUE(PressAd(Vantorel::house_pages::CLOSE_BUTTON));
    // The pause hook is called inside the press, while the "closed" event still waits for the next
    // frame. Code that listens to both hears the resume first.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "the app comes back when the ad closes";
    EXPECT_EQ(events, std::vector<std::string>{"opening"});
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "closed"}));
}

TEST_F(SimulatedAdsTest, ATapOnTheAdItself_LeavesForTheStoreWithoutLeavingTheProcess)
{
    auto ad = LoadedInterstitial();
    ad->Show();
    Frame();
    ads().Tap(Screen(), {Screen().x * 0.5f, Screen().y * 0.5f});
    // The tap is reported as leaving, yet the ad stays up and no address is opened, so it must
    // still be closed by its button.
    EXPECT_TRUE(Covered());
    Wait(3.1);
    ASSERT_TRUE(PressAd(Vantorel::house_pages::CLOSE_BUTTON));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving", "closed"}));
    EXPECT_TRUE(world().GetPlatform().OpenedUrls().empty());
}

TEST_F(SimulatedAdsTest, Video_WatchedToTheEndRewardsThenCloses)
{
    auto& video = ads().RewardedVideo();
    Watch(video);
    video.LoadAd(REQUEST, "unit");
    Wait(1.0);
    video.Show();
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started"}));
    Wait(10.0);
    EXPECT_EQ(ads().CurrentStatus().rewardedRemaining, 5);
    Wait(5.0);
    EXPECT_FALSE(Covered()) << "the video closes at its end";
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "rewarded 1 reward", "closed"}));
}

TEST_F(SimulatedAdsTest, Video_ClosedEarlyPaysNothing)
{
    auto& video = ads().RewardedVideo();
    Watch(video);
    video.LoadAd(REQUEST, "unit");
    Wait(1.0);
    video.Show();
    Frame();
    Wait(14.0);
    ASSERT_TRUE(PressAd(Vantorel::house_pages::CLOSE_BUTTON)) << "a video can be closed at once";
    // 14 + 2 seconds goes past the video's normal end at 15, so a reward still pending would show
    // up in the list.
    Wait(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "started", "closed"}));
}

TEST_F(SimulatedAdsTest, Banner_ShowsAStripOnlyWhenLoadedAndAskedFor)
{
    auto banner = ads().MakeBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
    Watch(*banner);
    const engine::Vec2 bottom{Screen().x * 0.5f, Screen().y - 4.0f};
    // The request to show is remembered: the strip appears once the load ends, with no second
    // Show.
    banner->Show();
    EXPECT_FALSE(ads().Covers(Screen(), bottom)) << "nothing to show before it loads";
    banner->LoadAd(REQUEST);
    Wait(1.0);
    EXPECT_TRUE(ads().Covers(Screen(), bottom));
    EXPECT_FALSE(ads().Covers(Screen(), {Screen().x * 0.5f, Screen().y * 0.5f})) << "only a strip";
    EXPECT_FALSE(ads().Picture(Screen()).empty());
    ads().Tap(Screen(), bottom);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "leaving", "closed"}));
    banner->Hide();
    EXPECT_FALSE(ads().Covers(Screen(), bottom));
    EXPECT_TRUE(ads().Picture(Screen()).empty());
}

TEST_F(SimulatedAdsTest, ADroppedAd_HearsNothingMore)
{
    auto ad = ads().MakeInterstitial("unit");
    Watch(*ad);
    ad->LoadAd(REQUEST);
    // Destroyed with its load still under way, while the fixture's subscriptions live on. The wait
    // of two seconds passes the moment the load would have ended.
    ad.reset();
    Wait(2.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(ads().CurrentStatus().interstitialLoaded);
}

TEST_F(SimulatedAdsTest, AdObjects_OutlivingTheNetworkDoNothing)
{
    std::unique_ptr<Vantorel::InterstitialAd> ad;
    {
        engine::World other;
        Vantorel::SimulatedAds network(other, Quick());
        ad = network.MakeInterstitial("unit");
    }
    // The network and its world are gone by now, and the ad, which the caller owns, must not reach
    // back into them.
    ad->LoadAd(REQUEST);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(SimulatedAdsTest, Requests_AreKeptAsReceived)
{
    auto ad = ads().MakeInterstitial("inter");
    ad->LoadAd(REQUEST);
    ads().RewardedVideo().LoadAd(REQUEST, "video");
    // A reference, so the size read after the loop is the live one: 2 + REQUEST_HISTORY + 5 loads
    // were received and REQUEST_HISTORY are kept.
    const auto& requests = ads().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, Vantorel::AdKind::Interstitial);
    EXPECT_EQ(requests[0].unitId, "inter");
    EXPECT_EQ(requests[1].kind, Vantorel::AdKind::RewardedVideo);
    EXPECT_EQ(requests[1].unitId, "video");
    EXPECT_EQ(requests[1].request.keywords, std::vector<std::string>{"game"});
    for (std::size_t i = 0; i < Vantorel::SimulatedAds::REQUEST_HISTORY + 5; ++i) {
        ad->LoadAd(REQUEST);
    }
    EXPECT_EQ(requests.size(), Vantorel::SimulatedAds::REQUEST_HISTORY) << "a long session keeps the latest";
}

TEST_F(SimulatedAdsTest, AnIdleNetwork_ShowsNothingAndTakesNoTouch)
{
    EXPECT_TRUE(ads().Picture(Screen()).empty());
    EXPECT_TRUE(ads().Buttons(Screen()).empty());
    EXPECT_FALSE(ads().Covers(Screen(), {10.0f, 10.0f}));
    // The network registers itself as the platform's overlay even while it has nothing to draw.
    EXPECT_EQ(world().GetPlatform().GetOverlay(), &ads());
}

} // namespace
