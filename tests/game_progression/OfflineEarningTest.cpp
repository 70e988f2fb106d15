/*
 * Checks what time away from the game pays, first as a bare calculation and then through the
 * welcome-back panel. The calculation runs over a table of seconds, earning per second and rate;
 * the panel tests pause the world, move the device clock, resume and run a frame. The panel, the
 * stored "offline_earning" time and the coin balance are the shared state: an offer has to be
 * claimed or closed before the next absence can be judged by itself.
 */
#include "PanelWorld.h"

#include "game/progression/OfflineEarning.h"

#include "framework/widgets/TrimNumberText.h"

#include "engine/core/Log.h"

#include <climits>
#include <functional>
#include <limits>

namespace {

using Vantorel::OfflineEarning;

constexpr int COIN = 0;
constexpr int DAY = 86400;

// The welcome-back panel on a bare home screen, with the configured rate
// set by the test. Time away passes on the device clock while the app is paused.
class OfflineEarningTest : public paneltest::PanelWorld {
protected:
    OfflineEarningTest()
    {
        auto& panel = Panel("OffEarningDialog");
        // Switched off before the component is added, so the panel begins closed and Shown is true
        // only once something has opened it.
        panel.SetActive(false);
        offline = &panel.AddComponent<OfflineEarning>();
        auto& value = TextOn(panel, "OffEarningValue");
        offline->valueTxt = &value.Object().AddComponent<Vantorel::TrimNumberText>();
        valueText = &value;
        // Wired before Start, which wakes the controller and runs its first frame.
        home->offEarning = offline;
        SetRate(10.0f);
        Start();
        Frame(); // the check after loading an empty layout runs now
    }

    void SetRate(float percent) { config->config.offlineEarningRate = percent; }
    // Pause, let the device clock move, resume.
    void AwayFor(double seconds)
    {
        world().Pause(true);
        // Negative seconds set the clock back; either way it moves only while the world is paused.
        clock().Move(seconds);
        world().Pause(false);
        Frame();
    }
    [[nodiscard]] bool Shown() const { return offline->Object().ActiveSelf(); }

    OfflineEarning* offline = nullptr;
    engine::Text* valueText = nullptr;
};

TEST(OfflineEarningRule, PaysTheRateOfWhatTheFlyingPlanesEarnedAway)
{
    struct Case {
        const char* what;
        int seconds;
        int perSecond;
        float rate;
        int paid;
    };
    // 3600 s x 12 is 43200, a tenth of it 4320. For the third row 1661 x 4050 is 6727050, whose
    // exact tenth is 672705, yet float arithmetic ends one coin lower. 16777217 has no float of
    // its own and becomes 16777216. Thirty days at 100 000 come to 25 920 000 000 after the rate,
    // which is held at INT_MAX.
    const Case cases[] = {
        {"an hour at 12 and 10 %", 3600, 12, 10.0f, 4320},
        {"truncated: 17.5", 100, 7, 2.5f, 17},
        {"two level-8 planes 1661 s: in floats, a coin below doubles", 1661, 4050, 10.0f, 672704},
        {"a product past 2^24 rounds to a float first", 16777217, 1, 100.0f, 16777216},
        {"nothing flying", DAY, 0, 10.0f, 0},
        {"a clock set back", -600, 12, 10.0f, 0},
        {"30 days at 100 000: beyond 32 bits", 30 * DAY, 100000, 10.0f, INT_MAX},
        {"the widest product of two ints", INT_MAX, INT_MAX, 100.0f, INT_MAX},
        {"a rate that is no number", 3600, 12, std::numeric_limits<float>::quiet_NaN(), 0},
        {"a negative rate", 3600, 12, -10.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OfflineEarning::Earning(c.seconds, c.perSecond, c.rate), c.paid);
    }
}

TEST_F(OfflineEarningTest, AFirstStart_ShowsNothing)
{
    EXPECT_FALSE(Shown());
    // The last log line holds the seconds away and the earning per second, here both 0; after an
    // hour at 12 it reads "3600 12".
    EXPECT_EQ(engine::PlatformLog().Lines().back(), "0 0");
}

TEST_F(OfflineEarningTest, AMinuteAwayWithPlanesFlying_OpensThePanel_AndClaimingPays)
{
    SetFlyingEarning(12);
    AwayFor(59.0);
    EXPECT_FALSE(Shown()) << "59 seconds are not enough";
    // Each absence counts from its own pause: this one is 3600 seconds, not 3659 with the refused
    // 59 added.
    AwayFor(3600.0);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(offline->value, 4320);
    EXPECT_EQ(valueText->text, "4.3K");
    EXPECT_EQ(engine::PlatformLog().Lines().back(), "3600 12");

    SetBalance(COIN, 100.0f);
    offline->ClaimClick();
    EXPECT_EQ(Balance(COIN), 4420.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(OfflineEarningTest, ExactlyAMinute_IsEnough)
{
    SetFlyingEarning(7);
    SetRate(2.5f);
    AwayFor(100.0);
    EXPECT_EQ(offline->value, 17);
    // Closes the first offer; otherwise the panel would still be open and the last check would
    // pass without the 60 seconds having any effect.
    home->CloseOffEarning();
    AwayFor(60.0);
    EXPECT_TRUE(Shown());
}

TEST_F(OfflineEarningTest, ClosingWithoutClaiming_PaysNothing)
{
    SetFlyingEarning(12);
    SetBalance(COIN, 100.0f);
    AwayFor(3600.0);
    ASSERT_TRUE(Shown());
    home->CloseOffEarning();
    EXPECT_EQ(Balance(COIN), 100.0f);
    EXPECT_FALSE(Shown());
}

TEST_F(OfflineEarningTest, ADayAwayWithNothingFlying_PaysNothingThenOrLater)
{
    AwayFor(DAY);
    EXPECT_FALSE(Shown());
    SetFlyingEarning(12);
    // Thirty seconds are below the minute needed. If the day before were still owed, the panel
    // would open now that planes earn.
    AwayFor(30.0);
    EXPECT_FALSE(Shown()) << "the absence was measured from the last pause";
}

TEST_F(OfflineEarningTest, AClockSetBack_ShowsNothing_AndAForwardAndBackPaysOnce)
{
    SetFlyingEarning(12);
    AwayFor(-3600.0);
    EXPECT_FALSE(Shown());

    AwayFor(3600.0); // the clock jumps forward while away: paid as time away
    ASSERT_TRUE(Shown());
    offline->ClaimClick();
    const float paid = Balance(COIN);
    AwayFor(-3600.0); // and back again
    EXPECT_FALSE(Shown());
    // The value left from the claimed offer stays in place, as the negative absence does not reach
    // it.
    EXPECT_EQ(offline->value, 4320) << "a negative time changes nothing";
    AwayFor(30.0);
    EXPECT_FALSE(Shown()) << "the same hour is not paid again";
    EXPECT_EQ(Balance(COIN), paid);
}

TEST_F(OfflineEarningTest, YearsAwayAtAHighEarning_PayTheIntMaximum)
{
    SetFlyingEarning(100000);
    AwayFor(30.0 * DAY);
    EXPECT_EQ(offline->value, INT_MAX);
    EXPECT_EQ(valueText->text, "2.1B");
}

TEST_F(OfflineEarningTest, WhilePlaying_TheClockIsStampedWithEveryFlushThatWrites)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        double stampFromNow; // where the offline clock stands afterwards
        // Tells the loop to resume the world once the row has been checked.
        bool leftPaused = false;
    };
    // The rows run in order on one fixture, so each begins from the state the end of the loop body
    // leaves.
    const Case cases[] = {
        {"a lap's flush", [this] { Advance(100.0); FlushWithALap(); }, 0.0},
        {"frames that write nothing leave it",
         [this] { FlushWithALap(); Advance(100.0); }, -100.0},
        {"a flush while the panel offers an hour keeps the hour owed",
         [this] { AwayFor(3600.0); Advance(5.0); FlushWithALap(); }, -3600.0},
        {"a claim settles it, with its coins",
         [this] { AwayFor(3600.0); Advance(5.0); offline->ClaimClick(); Frame(); }, 0.0},
        {"so does a close: the next flush owes nothing",
         [this] { AwayFor(3600.0); home->CloseOffEarning(); Advance(5.0); FlushWithALap(); }, 0.0},
        {"paused: a flush leaves the stamp of the pause",
         [this] {
             world().Pause(true);
             clock().Move(600.0);
             SetBalance(COIN, 7.0f);
             // The world is paused here, so the row flushes by hand instead of through a frame.
             // The stamp stays at the pause, 600 seconds behind the moved clock.
             Vantorel::CPlayerPrefs::Save();
         },
         -600.0, true},
    };
    SetFlyingEarning(12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        // Compared relative to the current time, since the clock runs on from row to row; 0.05
        // seconds of slack remain.
        EXPECT_NEAR(Vantorel::CUtils::GetActionTime("offline_earning") - Vantorel::CUtils::GetCurrentTime(), c.stampFromNow, 0.05);
        EXPECT_FALSE(prefs().HasPending()) << "written in the flush, not left for one of its own";
        if (c.leftPaused) {
            world().Pause(false);
        }
        // An offer left open would carry its owed hour into the next row and hold that row's stamp
        // back.
        if (Shown()) {
            home->CloseOffEarning();
        }
        Frame();
    }
}

} // namespace
