#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device's local date and time as seconds since 1970-01-01 00:00:00 of
// the same calendar, with no conversion to universal time.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds (with fraction) from the 1970 calendar origin to the local time now.
    [[nodiscard]] virtual double NowLocalSeconds() const = 0;

    // Called once per engine frame with the frame's game time.
    virtual void OnFrame(double /*deltaSeconds*/) {}
};

// Reads the machine's clock and time zone.
class SystemClock final : public Clock {
public:
    [[nodiscard]] double NowLocalSeconds() const override;
};

// A clock that tests and the script driver set and move by hand. When it
// follows game time, every engine frame moves it by the frame's length.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double startSeconds = 0.0, bool followGameTime = true)
        : now(startSeconds), follow(followGameTime) {}

    [[nodiscard]] double NowLocalSeconds() const override { return now; }
    void OnFrame(double deltaSeconds) override
    {
        if (follow) {
            now += deltaSeconds;
        }
    }

    // Jump to a reading.
    void Set(double seconds) { now = seconds; }
    // Move by a span (may be negative).
    void Move(double seconds) { now += seconds; }
    void SetFollowGameTime(bool value) { follow = value; }

private:
    double now;
    bool follow;
};

// Parse "YYYY-MM-DD HH:MM:SS" into calendar seconds since 1970; nullopt when
// the text is not a valid date and time.
std::optional<double> ParseLocalDateTime(std::string_view text);

// The calendar reading of a seconds value, as "YYYY-MM-DD HH:MM:SS"; NaN
// reads as 1970-01-01 00:00:00 and far-off values are clamped.
std::string FormatLocalDateTime(double seconds);

} // namespace engine
