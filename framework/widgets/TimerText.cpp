/*
 * Counts seconds up or down in a routine that shows the value, waits a second and steps, writing
 * the text through CExtension. isRunning says whether to go on, while currentRun numbers the
 * routines so that one left from an earlier Run cannot count beside the new one. Changes through
 * SetTime and AddTime show at once and are picked up by the next step.
 */
#include "framework/widgets/TimerText.h"

#include "framework/widgets/CExtension.h"
#include "framework/widgets/TimeParts.h"

#include "engine/format/NumberFormat.h"

#include <algorithm>
#include <climits>
#include <string>

namespace Vantorel {

namespace {

std::string Pair(int first, int second)
{
    return engine::format::FormatD2(first) + ":" + engine::format::FormatD2(second);
}

} // namespace

void TimerText::Start()
{
    UpdateText();
    if (runOnStart) {
        Run();
    }
}

void TimerText::OnDisable()
{
    isRunning = false;
}

void TimerText::UpdateText()
{
    // A negative value (only AddTime makes one) reads as nothing left.
    const TimeParts parts = TimeParts::Of(timeValue);
    std::string text;
    // Only these two flag mixes show hours; showHour alone, or with just showSecond, falls through
    // to MM:SS.
    if (showHour && showMinute && showSecond) {
        text = Pair(parts.hours, parts.minutes) + ":" + engine::format::FormatD2(parts.seconds);
    } else if (showHour && showMinute) {
        text = Pair(parts.hours, parts.minutes);
    } else {
        text = Pair(parts.minutes, parts.seconds);
    }
    CExtension::SetText(Object(), text);
}

void TimerText::Run()
{
    // A second Run while ticking is ignored, so the count neither restarts nor completes early.
    if (isRunning) {
        return;
    }
    if (timeValue <= 0) {
        onCountDownComplete.Invoke();
        return;
    }
    // Set before the routine is made, because Tick's loop ends at once when it finds isRunning
    // false.
    isRunning = true;
    StartRoutine(Tick(++currentRun));
}

void TimerText::Stop()
{
    isRunning = false;
}

void TimerText::SetTime(int value)
{
    timeValue = std::max(value, 0);
    UpdateText();
}

void TimerText::AddTime(int value)
{
    if (value > 0) {
        // The room left is compared first, so the sum is formed only when it fits in an int. The
        // sign test keeps the subtraction itself from overflowing.
        timeValue = timeValue > INT_MAX - value ? INT_MAX : timeValue + value;
    } else {
        timeValue = timeValue < INT_MIN - value ? INT_MIN : timeValue + value;
    }
    UpdateText();
}

engine::Routine TimerText::Tick(std::uint64_t run)
{
    while (isRunning && run == currentRun) {
        UpdateText();
        co_await engine::WaitSeconds(1.0f);
        if (run != currentRun) {
            co_return; // stopped and run again meanwhile: the newer routine counts
        }
        Step();
    }
}

void TimerText::Step()
{
    if (countUp) {
        timeValue = timeValue == INT_MAX ? INT_MAX : timeValue + 1;
    } else if (timeValue > 0) {
        // A count-down at 1 goes to 0 here and shows it for a second; the completion comes with
        // the next step.
        --timeValue;
    } else if (isRunning) {
        // Cleared before the callback so that a handler can set a new time and call Run again. The
        // old Tick then finds a newer currentRun and ends.
        isRunning = false;
        onCountDownComplete.Invoke();
    }
}

void TimerText::DeclareFields(engine::FieldList& fields)
{
    fields.Field("countUp", &TimerText::countUp)
        .Field("runOnStart", &TimerText::runOnStart)
        .Field("timeValue", &TimerText::timeValue)
        .Field("showHour", &TimerText::showHour)
        .Field("showMinute", &TimerText::showMinute)
        .Field("showSecond", &TimerText::showSecond)
        .Field("onCountDownComplete", &TimerText::onCountDownComplete)
        .Operation("Run", &TimerText::Run)
        .Operation("Stop", &TimerText::Stop)
        .Operation("UpdateText", &TimerText::UpdateText);
}

} // namespace Vantorel
