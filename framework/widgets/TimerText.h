#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace Vantorel {

// A second-by-second count-up or count-down shown in the text element of its
// own object, as HH:MM:SS, HH:MM or MM:SS by the flags.
class TimerText final : public engine::Behaviour<TimerText> {
public:
    bool countUp = true;
    bool runOnStart = false;
    int timeValue = 0; // seconds shown
    bool showHour = false;
    bool showMinute = true;
    bool showSecond = true;
    // Called when a count-down passes zero, and by Run() with nothing to count.
    engine::Callbacks<> onCountDownComplete;
    bool isRunning = false;

    // Start ticking once a second; with no time left, complete at once instead.
    void Run();
    // Stop ticking; the tick under way changes the value once more, silently.
    void Stop();
    // Show this many seconds (negative counts as 0).
    void SetTime(int value);
    // Add seconds (may be negative), saturating at the int range.
    void AddTime(int value);
    // Show timeValue in the format the flags choose.
    void UpdateText();

    // Shows the time; runs when runOnStart.
    void Start() override;
    // Switching the object off stops the count.
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    engine::Routine Tick(std::uint64_t run);
    void Step();

    std::uint64_t currentRun = 0; // a routine of an earlier Run() ends when it wakes
};

} // namespace Vantorel
