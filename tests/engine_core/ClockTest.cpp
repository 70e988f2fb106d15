/*
 * Checks the conversion between date texts and seconds, a clock moved by hand, and the lifetime of
 * event subscriptions. Good dates are taken both ways from one table, bad texts must give an empty
 * optional, and unusable seconds must still give a text. The event tests end subscriptions early,
 * late and in the middle of a raise.
 */
#include "engine/core/Clock.h"
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ClockTest, ParsesAndFormatsLocalDateTimes)
{
    // Seconds count from the start of 1970 with no zone offset: the second row is one day of 86400
    // s plus 1 s. The third is a leap day in a century year, which exists because 2000 divides by
    // 400.
    const struct {
        const char* text;
        double seconds;
    } cases[] = {
        {"1970-01-01 00:00:00", 0.0},
        {"1970-01-02 00:00:01", 86401.0},
        {"2000-02-29 12:00:00", 951825600.0},
        {"2026-12-23 18:00:00", 1798048800.0},
    };
    for (const auto& c : cases) {
        const auto parsed = engine::ParseLocalDateTime(c.text);
        // Stops the test here on failure, since reading an empty optional below would be
        // undefined.
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*parsed, c.seconds) << c.text;
        EXPECT_EQ(engine::FormatLocalDateTime(c.seconds), c.text);
    }
}

TEST(ClockTest, RejectsMalformedDateTimes)
{
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30 00:00:00", "2026-01-01", "2026-01-01 24:00:00",
                            "2026-01-01 00:00:00x", "yesterday"}) {
        EXPECT_FALSE(engine::ParseLocalDateTime(bad).has_value()) << bad;
    }
}

TEST(ClockTest, FormatsUnusableSecondsWithoutFault)
{
    EXPECT_EQ(engine::FormatLocalDateTime(std::nan("")), "1970-01-01 00:00:00");
    // Far-off readings are clamped, so infinity reads like any other huge value.
    EXPECT_EQ(engine::FormatLocalDateTime(HUGE_VAL), engine::FormatLocalDateTime(1e300));
    EXPECT_EQ(engine::FormatLocalDateTime(-HUGE_VAL), engine::FormatLocalDateTime(-1e300));
}

TEST(ClockTest, ManualClockFollowsGameTimeWhenAsked)
{
    engine::ManualClock clock(100.0);
    clock.OnFrame(0.5);
    EXPECT_DOUBLE_EQ(clock.NowLocalSeconds(), 100.5);
    // From 100.5 the clock goes back to 90.5; the frame of 1.0 s that follows adds nothing because
    // following is off by then.
    clock.Move(-10.0);
    clock.SetFollowGameTime(false);
    clock.OnFrame(1.0);
    EXPECT_DOUBLE_EQ(clock.NowLocalSeconds(), 90.5);
}

TEST(EventTest, SubscriptionEndsWithItsTokenAndSurvivesTheEvent)
{
    int calls = 0;
    engine::Subscription outlived;
    {
        engine::Event<int> event;
        {
            // The token dies at the inner brace and takes the listener with it, so the raise with
            // 2 counts and the one with 5 does not.
            auto token = event.Subscribe([&calls](int v) { calls += v; });
            event.Invoke(2);
        }
        event.Invoke(5);
        outlived = event.Subscribe([&calls](int) { ++calls; });
    }
    outlived.Reset(); // the event is gone: must be harmless
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ListenerRemovedDuringARaise_IsNotCalled)
{
    engine::Event<> event;
    engine::Subscription second;
    int secondCalls = 0;
    // This listener was added first and so runs first, ending the other's subscription while the
    // same raise is still going on.
    auto first = event.Subscribe([&second] { second.Reset(); });
    second = event.Subscribe([&secondCalls] { ++secondCalls; });
    event.Invoke();
    EXPECT_EQ(secondCalls, 0);
}

} // namespace
