/*
 * Drives a TimerText that shares an object with a Text, and compares the shown string with the
 * timer's own value and running flag. The fixture steps one frame so the timer has started; tests
 * then set the direction and time, call Run and advance the world. Completions are stored as world
 * times, so a test can check both how many came and when.
 */
#include "framework/widgets/TimerText.h"

#include "engine/ui/Text.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Vantorel::TimerText;

class TimerTextTest : public ::testing::Test, protected GameTestWorld {
protected:
    TimerTextTest()
    {
        auto& object = world().CreateObject("Countdown");
        text = &object.AddComponent<engine::Text>();
        timer = &object.AddComponent<TimerText>();
        timer->onCountDownComplete.Add([this] { completions.push_back(world().GetTime().time); });
        Frame(); // the timer starts
    }

    [[nodiscard]] const std::string& Shown() const { return text->text; }

    engine::Text* text = nullptr;
    TimerText* timer = nullptr;
    std::vector<double> completions;
};

TEST_F(TimerTextTest, CountDown_ShowsEverySecondAndCompletesOneSecondAfterZero)
{
    timer->countUp = false;
    timer->SetTime(3);
    // The fixture has already stepped a frame, so completion is measured from this moment and not
    // from zero.
    const double start = world().GetTime().time;
    timer->Run();
    EXPECT_EQ(Shown(), "00:03");
    std::vector<std::string> seen;
    for (int second = 1; second <= 3; ++second) {
        Advance(1.0);
        seen.push_back(Shown());
    }
    // From 3, the ticks at 1, 2 and 3 s show 2, 1 and 0. Completion belongs to a fourth tick, so
    // zero stays on screen for a full second.
    EXPECT_EQ(seen, (std::vector<std::string>{"00:02", "00:01", "00:00"}));
    EXPECT_TRUE(completions.empty());
    Advance(1.0);
    ASSERT_EQ(completions.size(), 1u) << "n + 1 seconds after Run";
    EXPECT_NEAR(completions[0] - start, 4.0, 0.02);
    EXPECT_FALSE(timer->isRunning);
    Advance(3.0);
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TimerTextTest, RunWithNothingToCount_CompletesAtOnceWithoutTicking)
{
    // Both passes use the same timer, so the recorded completions are cleared and each pass starts
    // from a stopped timer.
    for (const bool countUp : {false, true}) {
        SCOPED_TRACE(countUp ? "count up" : "count down");
        completions.clear();
        timer->countUp = countUp;
        timer->SetTime(0);
        timer->Run();
        EXPECT_EQ(completions.size(), 1u);
        EXPECT_FALSE(timer->isRunning);
        Advance(2.0);
        EXPECT_EQ(Shown(), "00:00");
    }
}

TEST_F(TimerTextTest, CountUp_AddsASecondEverySecond)
{
    // The direction is not set here, so the test also relies on counting up being the default: 58
    // + 2 = 60, shown as 01:00.
    timer->SetTime(58);
    timer->Run();
    Advance(2.0);
    EXPECT_EQ(Shown(), "01:00");
    EXPECT_TRUE(completions.empty());
}

TEST_F(TimerTextTest, RunWhileRunning_OnlyTheRemainingTimeChanges)
{
    timer->countUp = false;
    timer->SetTime(10);
    timer->Run();
    Advance(2.0);
    timer->SetTime(5);
    // This Run must join the routine already ticking. One routine takes 5 to 4 in the next second;
    // two would take it to 3.
    timer->Run();
    Advance(1.0);
    EXPECT_EQ(Shown(), "00:04") << "one routine ticks, once a second";
}

TEST_F(TimerTextTest, Stop_EndsTheTickingAfterOneSilentChange)
{
    timer->countUp = false;
    timer->SetTime(10);
    timer->Run();
    Advance(1.0);
    timer->Stop();
    // Stop leaves the wait in progress alone: the value was 9, the pending tick makes it 8 without
    // touching the text, and the further two seconds change nothing.
    Advance(0.99);
    Advance(2.0);
    EXPECT_EQ(timer->timeValue, 8) << "the tick under way still counts once";
    EXPECT_EQ(Shown(), "00:09") << "without showing it";
    EXPECT_TRUE(completions.empty());
}

TEST_F(TimerTextTest, StopThenRunWithinASecond_KeepsOneTickPerSecond)
{
    timer->countUp = false;
    timer->SetTime(10);
    timer->Run();
    Advance(0.5);
    timer->Stop();
    timer->Run();
    // Three ticks fit in this time, so 10 becomes 7. A routine left over from before Stop would
    // take off more.
    Advance(3.02);
    EXPECT_EQ(timer->timeValue, 7);
}

TEST_F(TimerTextTest, Formats_FollowTheFlags)
{
    struct Case {
        bool hour, minute, second;
        int value;
        const char* shown;
    };
    // 3700 s is 1 h 1 min 40 s, so hiding the hour leaves 01:40. 90000 s is 25 h, and taking off a
    // day of 86400 s leaves 3600 s, or 01:00:00.
    const Case cases[] = {
        {false, true, true, 3700, "01:40"},    // the hour is dropped
        {true, true, true, 3700, "01:01:40"},
        {true, true, false, 3700, "01:01"},
        {true, true, true, 90000, "01:00:00"}, // whole days are dropped
        {false, true, true, 300, "05:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        timer->showHour = c.hour;
        timer->showMinute = c.minute;
        timer->showSecond = c.second;
        // SetTime redraws the text without a Run, so the flags have to be set before it.
        timer->SetTime(c.value);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(TimerTextTest, OutOfRangeTimes_ShowNothingLeftAndNeverOverflow)
{
    timer->SetTime(-5);
    EXPECT_EQ(timer->timeValue, 0);
    // SetTime raises negative input to 0, but AddTime lets the value go below zero; only the text
    // stops at 00:00.
    timer->AddTime(-30);
    EXPECT_EQ(Shown(), "00:00");
    timer->SetTime(INT_MAX - 1);
    // The plain sum would pass INT_MAX by 9, so AddTime has to stop at the limit.
    timer->AddTime(10);
    EXPECT_EQ(timer->timeValue, INT_MAX);
    timer->SetTime(0);
    timer->AddTime(INT_MIN);
    // 0 + INT_MIN still fits exactly, so this extra -1 is the step that tests the lower limit.
    timer->AddTime(-1);
    EXPECT_EQ(timer->timeValue, INT_MIN);
}

TEST_F(TimerTextTest, Disabling_StopsTheCountdown)
{
    timer->countUp = false;
    timer->SetTime(10);
    timer->Run();
    // Deactivation clears the running flag within the call. A surviving routine would bring the
    // value down to 7 in the three seconds that follow.
    timer->Object().SetActive(false);
    EXPECT_FALSE(timer->isRunning);
    Advance(3.0);
    timer->Object().SetActive(true);
    EXPECT_EQ(timer->timeValue, 10);
}

TEST_F(TimerTextTest, RunOnStart_TicksFromTheFirstFrame)
{
    auto& object = world().CreateObject("Auto");
    // Building the object inactive keeps the timer from starting before its fields are set;
    // activation and one frame then start it with the full 2 s showing.
    object.SetActive(false);
    auto& shown = object.AddComponent<engine::Text>();
    auto& automatic = object.AddComponent<TimerText>();
    automatic.timeValue = 2;
    automatic.countUp = false;
    automatic.runOnStart = true;
    object.SetActive(true);
    Frame();
    EXPECT_TRUE(automatic.isRunning);
    EXPECT_EQ(shown.text, "00:02");
}

} // namespace
