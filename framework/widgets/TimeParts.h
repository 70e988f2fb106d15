#pragma once

namespace Vantorel {

// A number of seconds split for display: hours of the day (whole days are
// dropped), minutes and seconds. Nothing left (zero or a negative value)
// reads as 00:00:00, so no split ever yields a negative part.
struct TimeParts final {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;

    [[nodiscard]] static constexpr TimeParts Of(int totalSeconds)
    {
        const int total = totalSeconds > 0 ? totalSeconds : 0;
        return {total / 3600 % 24, total / 60 % 60, total % 60};
    }
};

} // namespace Vantorel
