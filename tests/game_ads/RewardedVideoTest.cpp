/*
 * Checks how a rewarded video pays rubies, and how the ruby dialog's group and the single button
 * decide whether one may be watched. A reward comes from the network through the controller's
 * video events to the listeners, which pay the configured amount and show a toast; watching from
 * the dialog also stamps the time. The countdown is worked out from that stamp and the period, and
 * a repeated check brings the dialog's button back once the period is over and a video is loaded.
 * A test that watches a video therefore waits for it to load first.
 */
#include "AdsHomeFixture.h"

#include "framework/CUtils.h"
// The achievements' reward and the video's sit side by side here, as they may
// in any of the game's files: one name for two types would not compile.
#include "framework/achievements/Achievement.h"
#include "framework/widgets/TimerText.h"
#include "game/progression/RewardedVideoButton.h"
#include "game/progression/RewardedVideoCallBack.h"
#include "game/progression/RewardedVideoGroup.h"
#include "game/state/CurrencyController.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Vantorel::CUtils;
using Vantorel::RewardedVideoGroup;

// Preference key under which watching from the dialog saves the reward's time. The single button
// reads it too, so deleting it ends the period there.
constexpr const char* STAMP = "rewarded_video_time";

float Rubies()
{
    return Vantorel::CurrencyController::GetBalance(2);
}

class RewardedVideoTest : public AdsHomeTest {
protected:
    explicit RewardedVideoTest(Vantorel::AdsSettings settings = {}) : AdsHomeTest(std::move(settings)) {}

    // The home scene with no interstitial due, so that only the video covers the game.
    void LoadQuietly()
    {
        LoadHome();
        CUtils::SetActionTime("show_ads");
        // Many expectations below rest on these two values: 300 seconds reads as 05:00, and 5 is
        // the amount paid and named in the toasts.
        Config().rewardedVideoPeriod = 300;
        Config().rewardedVideoAmount = 5;
    }
    void OpenRubyDialog() { Press("RubyButton"); }

    // Looked up afresh at each call, so no reference is held while the dialog closes and opens
    // again.
    [[nodiscard]] RewardedVideoGroup& Group() { return *Named("RewardedVideoGroup").GetComponent<RewardedVideoGroup>(); }
    // Hidden also when a parent is inactive, not just the button group itself.
    [[nodiscard]] bool ButtonShown() { return Group().buttonGroup->ActiveInHierarchy(); }
    [[nodiscard]] bool CountdownShown() { return Group().textGroup->ActiveInHierarchy(); }
    [[nodiscard]] int Countdown() { return Group().timerText->timeValue; }
    [[nodiscard]] std::string CountdownText() { return Group().timerText->GetComponent<engine::Text>()->text; }

    // Watch a whole video from the ruby dialog's button.
    void WatchVideo()
    {
        Press("WatchVideoButton");
        // 903 steps, just over 15 seconds: enough for the video to play to its end, yet short
        // enough that the countdown still stands at the full period when a test reads it next.
        Wait(15.05);
        Frame();
    }
};

TEST_F(RewardedVideoTest, TheRubyDialog_SaysWhatAVideoPays)
{
    LoadQuietly();
    OpenRubyDialog();
    Frame();
    EXPECT_EQ(Named("RubyRewardText").GetComponent<engine::Text>()->text, "5");
}

TEST_F(RewardedVideoTest, AWatchedVideo_PaysOnceHidesTheButtonAndCountsDownFromThePeriod)
{
    LoadQuietly();
    // This wait loads the video; the one after opening the dialog gives its repeated check time to
    // find the video and show the button.
    Wait(1.1);
    OpenRubyDialog();
    Wait(1.1);
    ASSERT_TRUE(ButtonShown());
    const float before = Rubies();
    WatchVideo();
    EXPECT_FLOAT_EQ(Rubies(), before + 5.0f);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), 300);
    EXPECT_EQ(CountdownText(), "05:00");
    EXPECT_NEAR(Vantorel::CPlayerPrefs::GetDouble(STAMP, 0.0), clock().NowLocalSeconds(), 0.1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"You've received 5 rubies"});

    // The network reports the same video twice: it is paid once.
    Ads().rewardBasedVideo->onAdRewarded.Invoke(Vantorel::AdReward{"reward", 1.0});
    // No opening event came between the two rewards, so they count as one video. The test of the
    // messages raises that event before each reward and is paid each time.
    EXPECT_FLOAT_EQ(Rubies(), before + 5.0f);
    Wait(2.0);
    EXPECT_EQ(CountdownText(), "04:58");
}

TEST_F(RewardedVideoTest, TimeAway_IsCaughtUpOnReturn)
{
    LoadQuietly();
    Wait(1.1);
    OpenRubyDialog();
    Wait(1.1);
    WatchVideo();
    // No frame runs until the return, so the countdown cannot tick and has to be worked out again
    // from the clock. The 0.4 leaves slack for the few frames since the reward: 199.6 less some
    // hundredths still truncates to 199.
    world().SetBackground(engine::World::Background::Suspended, true);
    clock().Move(100.4);
    world().SetBackground(engine::World::Background::Suspended, false);
    EXPECT_EQ(Countdown(), 199) << "300 - 100.4, truncated";
}

TEST_F(RewardedVideoTest, AGroupStartingWithinThePeriod_CountsDownWhatIsLeft)
{
    LoadQuietly();
    Wait(1.1);
    // 300 - 120.5 leaves 179.5, truncated to 179. The half second keeps the frames run by the
    // press from crossing into the next whole second.
    CUtils::SetActionTime(RewardedVideoGroup::ACTION_NAME, clock().NowLocalSeconds() - 120.5);
    OpenRubyDialog();
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(CountdownShown());
    EXPECT_EQ(Countdown(), 179);
    Wait(3.0);
    EXPECT_FALSE(ButtonShown()) << "the checks agree while the period runs";
}

TEST_F(RewardedVideoTest, ACountdownEndingWithoutAVideo_KeepsTheButtonHiddenUntilOneLoads)
{
    LoadQuietly();
    Config().rewardedVideoPeriod = 5;
    Wait(1.1);
    OpenRubyDialog();
    Wait(1.1);
    // Set once the first video has loaded and before it is watched, so that this one still plays
    // and only its successor is missing.
    ads().SetFillRate(0.0); // the reload after the video fails
    WatchVideo();
    ASSERT_EQ(Countdown(), 5);
    Wait(6.1);
    EXPECT_FALSE(CountdownShown());
    EXPECT_FALSE(ButtonShown());
    ads().SetFillRate(1.0);
    Ads().RequestRewardBasedVideo();
    // Long enough for the new video to load. Loading does not show the button by itself; the
    // dialog's next check, within the following second, does. Changing the waits before this can
    // move that check to the other side of the expectation.
    Wait(1.05);
    EXPECT_FALSE(ButtonShown()) << "only a check shows it";
    Wait(1.0);
    EXPECT_TRUE(ButtonShown());
}

class RewardedVideoSlowLoadTest : public RewardedVideoTest {
protected:
    // Static, because it is called for the base constructor's argument, before the object exists.
    static Vantorel::AdsSettings Slow()
    {
        Vantorel::AdsSettings settings;
        // Falls between the test's two readings: after 1 second the video is still loading, after
        // 2 it is there and a check has found it.
        settings.loadSeconds = 1.5;
        return settings;
    }
    RewardedVideoSlowLoadTest() : RewardedVideoTest(Slow()) {}
};

TEST_F(RewardedVideoSlowLoadTest, WithNoStampEver_TheButtonShowsAtTheFirstCheckThatFindsAVideo)
{
    LoadQuietly();
    OpenRubyDialog();
    EXPECT_FALSE(ButtonShown()) << "no video yet";
    Wait(1.0);
    EXPECT_FALSE(ButtonShown());
    Wait(1.0);
    EXPECT_TRUE(ButtonShown());
    EXPECT_FALSE(CountdownShown());
}

TEST_F(RewardedVideoTest, ReopeningTheDialog_TakesTheCountdownUpWhereTheTimeIs)
{
    LoadQuietly();
    Wait(1.1);
    OpenRubyDialog();
    Wait(1.1);
    WatchVideo();
    Press("CloseRubyShopButton");
    // The dialog is closed meanwhile, so the countdown must come from the stamp on reopening: 300
    // less a little over 60 is just under 240, truncated to 239.
    Wait(60.0);
    OpenRubyDialog();
    Frame();
    EXPECT_EQ(Countdown(), 239) << "a little over 60 seconds since the reward";
    Wait(1.0);
    EXPECT_EQ(Countdown(), 238) << "and it ticks on";
}

TEST_F(RewardedVideoTest, TheMessages_ForOneAndForMore)
{
    LoadQuietly();
    auto& object = world().CreateObject("GiftButton");
    object.AddComponent<Vantorel::RewardedVideoButton>();
    auto& callback = world().CreateObject("Payer").AddComponent<Vantorel::RewardedVideoCallBack>();
    // Lets both components start and begin listening; the events raised below would otherwise
    // reach neither.
    Wait(0.2);
    struct Case {
        int amount;
        const char* button;
        const char* callBack;
    };
    const Case cases[] = {
        {1, "You got 1 free ruby", "You've received 1 rubies"},
        {5, "You got 5 free rubies", "You've received 5 rubies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        toasts.clear();
        Config().rewardedVideoAmount = c.amount;
        const float before = Rubies();
        Ads().rewardBasedVideo->onAdOpening.Invoke(); // a new video
        // The network's own amount must not be what is paid: 10 from each of the two listeners
        // would make 20, where the cases expect 2 and 10.
        Ads().rewardBasedVideo->onAdRewarded.Invoke(Vantorel::AdReward{"coins", 10.0});
        EXPECT_FLOAT_EQ(Rubies(), before + 2.0f * static_cast<float>(c.amount)) << "both pay, the configured amount";
        const auto shown = Toasts();
        // Searched for rather than compared in order, as which listener speaks first does not
        // matter here.
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.button), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.callBack), shown.end());
    }
    (void)callback;
}

TEST_F(RewardedVideoTest, TheSingleButton_ShowsAVideoOnlyWhenOneMayBeWatched)
{
    LoadQuietly();
    auto& button = world().CreateObject("GiftButton").AddComponent<Vantorel::RewardedVideoButton>();
    button.OnClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Ad is not available at the moment"}) << "none loaded yet";
    Wait(1.1);
    CUtils::SetActionTime(Vantorel::RewardedVideoButton::ACTION_NAME);
    toasts.clear();
    button.OnClick();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Next free rubies in 05:00"}) << "the period runs";
    // Ends the period at once, without waiting out the 300 seconds; the video loaded earlier can
    // then be shown.
    Vantorel::CPlayerPrefs::DeleteKey(STAMP);
    button.OnClick();
    EXPECT_TRUE(ads().CurrentStatus().rewardedShowing);
    const float before = Rubies();
    Wait(15.05);
    Frame();
    EXPECT_FLOAT_EQ(Rubies(), before + 5.0f);
    EXPECT_FALSE(Vantorel::CPlayerPrefs::HasKey(STAMP)) << "the single button stamps nothing";
}

TEST_F(RewardedVideoTest, TheSingleButtonsCaption_CountsThePeriodDown_WithADimmedLook)
{
    LoadQuietly();
    auto& object = world().CreateObject("GiftButton");
    auto& look = object.AddComponent<engine::Image>();
    auto& caption = world().CreateObject("GiftCaption").AddComponent<engine::Text>();
    // Kept inactive while the button is added and given its caption, image and colour, so that it
    // does not start before they are set. Activating it then fills in the caption.
    object.SetActive(false);
    auto& button = object.AddComponent<Vantorel::RewardedVideoButton>();
    button.caption = &caption;
    button.look = &look;
    button.waitColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    object.SetActive(true);
    EXPECT_EQ(caption.text, "FREE") << "never stamped";
    EXPECT_EQ(look.color, engine::Color::White());

    // Half a second back keeps the reading off a whole second: after the wait 1.5 seconds have
    // passed, 298.5 are left, and that shows as 04:58.
    CUtils::SetActionTime(Vantorel::RewardedVideoButton::ACTION_NAME, clock().NowLocalSeconds() - 0.5);
    Wait(1.0);
    EXPECT_EQ(caption.text, "04:58");
    EXPECT_EQ(look.color, button.waitColor);
    // 0.5 + 1.0 + 299.6 makes 301.1 seconds since the stamp, which leaves the caption about a
    // second past the period to change.
    Wait(299.6);
    EXPECT_EQ(caption.text, "FREE") << "the period passed";
    EXPECT_EQ(look.color, engine::Color::White());
}

TEST_F(RewardedVideoTest, AVideoClosedBeforeItsEnd_PaysNothingAndSaysWhy)
{
    LoadQuietly();
    Wait(1.1);
    OpenRubyDialog();
    Wait(1.1);
    const float before = Rubies();
    Press("WatchVideoButton");
    Wait(5.0);
    ASSERT_TRUE(CloseAd());
    Frame();
    EXPECT_FLOAT_EQ(Rubies(), before);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"Watch to the end to get the reward"});
    toasts.clear();
    Wait(2.1); // the next video loads and the dialog's check shows the button
    // The button is back long before 300 seconds are over, so a video closed early must not have
    // started the period.
    ASSERT_TRUE(ButtonShown());
    WatchVideo();
    EXPECT_EQ(Toasts(), std::vector<std::string>{"You've received 5 rubies"}) << "a whole video says only what it paid";
}

TEST_F(RewardedVideoTest, ButtonsWithoutAVideoObject_NeverListen)
{
    // Made before the ad controller has taken the video: nothing to listen to.
    auto& group = world().CreateObject("Lonely").AddComponent<RewardedVideoGroup>();
    // Called by hand, as no frame has started the group; it must cope with there being no video
    // object.
    group.AddEvents();
    EXPECT_FALSE(group.IsAdAvailable());
    // The two conditions are separate: the action is free because nothing was ever stamped, but
    // without an ad the button must still not be shown.
    EXPECT_TRUE(group.IsActionAvailable());
    EXPECT_FALSE(group.IsAvailableToShow());
}

} // namespace
