/*
 * Checks the time rules that decide when a named action may happen, with a clock that the tests
 * move by hand. The first tests call CUtils directly: it keeps a stamp for each action in
 * CPlayerPrefs and measures availability and elapsed time from it. The later ones put DayAction
 * and RepeatingAction components into the test world, run a frame to start them and count how
 * often they fire. Stored stamps outlive a single component, so the order of queries, clock moves
 * and frames matters within each test.
 */
#include "framework/CUtils.h"
#include "framework/timer/DayAction.h"
#include "framework/timer/RepeatingAction.h"
#include "game/state/prefs/CPlayerPrefs.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Vantorel::CPlayerPrefs;
using Vantorel::CUtils;

class ActionClockTest : public ::testing::Test, protected GameTestWorld {};

TEST_F(ActionClockTest, WallClockComesFromTheWorldClockInThreeUnits)
{
    // Three and a half days is 302400 seconds, 3.5 days or 302400000 milliseconds; the half day
    // shows that the day count keeps its fraction.
    clock().Set(86400.0 * 3 + 43200.0);
    EXPECT_DOUBLE_EQ(CUtils::GetCurrentTime(), 86400.0 * 3 + 43200.0);
    EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInDays(), 3.5);
    EXPECT_DOUBLE_EQ(CUtils::GetCurrentTimeInMills(), (86400.0 * 3 + 43200.0) * 1000.0);
}

TEST_F(ActionClockTest, StampsAreDoublesUnderTheActionKey)
{
    CUtils::SetActionTime("show_ads");
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("show_ads_time"), StartSeconds());
    // The quarter second would be lost if the stamp were kept as a whole number. A name without a
    // stamp reads as 0.0, so the value alone cannot tell "never" from a stamp at zero.
    CUtils::SetActionTime("speed_x2", StartSeconds() + 0.25);
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("speed_x2"), StartSeconds() + 0.25);
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("never"), 0.0);
}

TEST_F(ActionClockTest, AvailabilityRule)
{
    struct Case {
        const char* name;
        // Seconds relative to the clock, negative for the past.
        std::optional<double> stampFromNow; // nullopt: never stamped
        int time;
        bool availableFirstTime;
        bool expected;
        std::optional<double> stampAfter; // relative to now; nullopt: still absent
    };
    const Case cases[] = {
        {"never stamped, free first time", std::nullopt, 10, true, true, std::nullopt},
        {"never stamped, not free: starts the clock", std::nullopt, 10, false, false, 0.0},
        {"9.9 s ago counts as 9", -9.9, 10, false, false, -9.9},
        {"exactly 10 s ago", -10.0, 10, true, true, -10.0},
        {"period 0, stamped now", 0.0, 0, true, true, 0.0},
        // A stamp in the future (a clock set back) counts as made now, and is stored so.
        {"stamp in the future, period 0", 100.0, 0, true, true, 0.0},
        {"a year ahead waits its period from now", 365.0 * 86400.0, 10, false, false, 0.0},
        {"half a second ahead", 0.5, 0, true, true, 0.0},
    };
    const double now = StartSeconds();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the stamp of the previous row would remain, and the "never stamped" rows
        // would not test what they say.
        CPlayerPrefs::DeleteAll();
        if (c.stampFromNow) {
            CUtils::SetActionTime("act", now + *c.stampFromNow);
        }
        // Elapsed time counts in whole seconds: 9.9 becomes 9, which is less than 10, so the
        // action is still closed. A stamp 100 seconds ahead is moved to now, and 0 elapsed seconds
        // are enough for a period of 0 but not for one of 10.
        EXPECT_EQ(CUtils::IsActionAvailable("act", c.time, c.availableFirstTime), c.expected);
        // Asking again gives the same answer: only the unstamped "not free" case stamps.
        EXPECT_EQ(CUtils::IsActionAvailable("act", c.time, c.availableFirstTime), c.expected);
        // Presence is checked first because GetActionTime gives 0.0 for a missing stamp instead of
        // failing.
        ASSERT_EQ(CPlayerPrefs::HasKey("act_time"), c.stampAfter.has_value());
        if (c.stampAfter) {
            EXPECT_DOUBLE_EQ(CUtils::GetActionTime("act"), now + *c.stampAfter);
        }
    }
}

TEST_F(ActionClockTest, FirstQueryStartsTheClockThatOpensAfterThePeriod)
{
    // This refused query makes the stamp, and the next one must leave it alone. If the query at
    // 9.9 seconds stamped again, the last one would find only 0.1 seconds elapsed and stay closed.
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 10, false));
    clock().Set(StartSeconds() + 9.9);
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 10, false));
    clock().Set(StartSeconds() + 10.0);
    EXPECT_TRUE(CUtils::IsActionAvailable("rewarded_video", 10, false));
}

TEST_F(ActionClockTest, DeltaTime)
{
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("offline_earning"), 0.0) << "never stamped is 0, not now";
    CUtils::SetActionTime("offline_earning", StartSeconds() - 3600.5);
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("offline_earning"), 3600.5);
    CUtils::SetActionTime("offline_earning", StartSeconds() + 100.0);
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("offline_earning"), 0.0) << "a stamp ahead counts as now";
    EXPECT_DOUBLE_EQ(CUtils::GetActionTime("offline_earning"), StartSeconds()) << "and is stored so";
    // Shows why the corrected stamp has to be stored: with the old one, still 70 seconds ahead at
    // this point, the result would be 0 and not 30.
    clock().Set(StartSeconds() + 30.0);
    EXPECT_DOUBLE_EQ(CUtils::GetActionDeltaTime("offline_earning"), 30.0);
}

TEST_F(ActionClockTest, AClockSetBackYears_LocksAnActionForItsPeriodAtMost)
{
    CUtils::SetActionTime("rewarded_video");
    clock().Set(StartSeconds() - 3.0 * 365.0 * 86400.0);
    const double setBack = CUtils::GetCurrentTime();
    // This query finds the stamp three years ahead and moves it to the set-back time, so it must
    // run before the clock goes on. The wait then counts from there: 299.5 seconds count as 299
    // and stay closed, 300 open it.
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 300, true));
    clock().Set(setBack + 299.5);
    EXPECT_FALSE(CUtils::IsActionAvailable("rewarded_video", 300, true));
    clock().Set(setBack + 300.0);
    EXPECT_TRUE(CUtils::IsActionAvailable("rewarded_video", 300, true)) << "one period after the clock went back";
}

class ActionComponentTest : public ActionClockTest {
protected:
    // The handler keeps a reference to the counter, so the counter must live as long as the
    // component can fire. Several components may share one. The caller sets the fields after this
    // returns and before Frame(), which is when the action first runs.
    template <class T>
    T& Make(int& fired)
    {
        auto& action = world().CreateObject("Action").AddComponent<T>();
        action.onActionReached.Add([&fired] { ++fired; });
        return action;
    }
    Vantorel::RepeatingAction& MakeRepeating(int& fired, const char* name, int repeatRate, int inTime = 0)
    {
        auto& action = Make<Vantorel::RepeatingAction>(fired);
        action.actionName = name;
        action.repeatRateSeconds = repeatRate;
        action.inTimeSeconds = inTime;
        return action;
    }
};

TEST_F(ActionComponentTest, DayActionFiresOncePerCalendarDay)
{
    int fired = 0;
    Make<Vantorel::DayAction>(fired).actionName = "daily_gift";
    Frame();
    EXPECT_EQ(fired, 1) << "a device that never fired fires on its first start";
    // Whole days since the epoch, with the time of day cut off. The default of -1 below keeps a
    // missing entry from passing as a day.
    const int today = static_cast<int>(StartSeconds() / 86400.0);
    EXPECT_EQ(CPlayerPrefs::GetInt("day_action_daily_gift", -1), today);

    clock().Set(*engine::ParseLocalDateTime("2026-06-01 23:59:59"));
    Make<Vantorel::DayAction>(fired).actionName = "daily_gift";
    Frame();
    EXPECT_EQ(fired, 1) << "same calendar day";

    clock().Set(*engine::ParseLocalDateTime("2026-06-02 00:00:01"));
    // The stored day is one behind, and 1 is less than the interval of 2. Not firing leaves the
    // stored day as it was, so the component made next, with the default interval, still finds a
    // new day and fires.
    auto& everyOtherDay = Make<Vantorel::DayAction>(fired);
    everyOtherDay.actionName = "daily_gift";
    everyOtherDay.dayInterval = 2;
    Frame();
    EXPECT_EQ(fired, 1) << "one day is not enough for an interval of 2";

    Make<Vantorel::DayAction>(fired).actionName = "daily_gift";
    Frame();
    EXPECT_EQ(fired, 2) << "next calendar day";
    EXPECT_EQ(CPlayerPrefs::GetInt("day_action_daily_gift", -1), today + 1);
}

TEST_F(ActionComponentTest, RepeatingActionFiresAtFirstStartUnlessDelayed)
{
    int fired = 0;
    auto& now = MakeRepeating(fired, "hourly", 60);
    Frame();
    EXPECT_EQ(fired, 1);
    // The clock has not moved since the frame, so 0 of the 60 seconds have passed.
    now.UpdateAction();
    EXPECT_EQ(fired, 1) << "just stamped";
}

TEST_F(ActionComponentTest, RepeatingActionWithInTimeFiresThatMuchLater)
{
    int fired = 0;
    // With a delay of 30 the action stays quiet at 0 and 29 seconds and fires at 30. From then on
    // the repeat rate of 60 counts, so the second firing comes at 90.
    auto& later = MakeRepeating(fired, "intro_offer", 60, 30);
    Frame();
    EXPECT_EQ(fired, 0);
    clock().Move(29.0);
    later.UpdateAction();
    EXPECT_EQ(fired, 0);
    clock().Move(1.0);
    later.UpdateAction();
    EXPECT_EQ(fired, 1);
    later.UpdateAction();
    EXPECT_EQ(fired, 1) << "then once per repeatRateSeconds";
    clock().Move(60.0);
    later.UpdateAction();
    EXPECT_EQ(fired, 2);
}

TEST_F(ActionComponentTest, RepeatingActionKeepsItsClockAcrossRestarts)
{
    int fired = 0;
    MakeRepeating(fired, "hourly", 3600);
    Frame();
    ASSERT_EQ(fired, 1);
    Reopen();
    clock().Move(600.0);
    // Only 600 of 3600 seconds have passed. An action without a stamp would fire in its first
    // frame, so the unchanged count shows that the stamp survived Reopen().
    MakeRepeating(fired, "hourly", 3600);
    Frame();
    EXPECT_EQ(fired, 1) << "an existing stamp is not backdated again";
}

} // namespace
