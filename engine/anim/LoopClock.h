#pragma once

namespace engine {

// Where a looping clip is after `elapsed` seconds: std::fmod(elapsed,
// length) bit for bit, without the call on every frame. It keeps how many
// whole loops have gone by; `elapsed` - loops * length is then exact (both
// terms are exact doubles and the true difference is one), so it is the very
// remainder fmod gives. The count is only a guess, checked on every call:
// a time that went back or a length that changed costs a division, never a
// wrong answer.
class LoopClock final {
public:
    [[nodiscard]] double Wrap(double elapsed, float length)
    {
        // Still in the loop of the last call: the usual case, inline. (It
        // also means the time is a number, not negative, and the length positive.)
        const double into = elapsed - loops * static_cast<double>(length);
        return into >= 0.0 && into < static_cast<double>(length) ? into : WrapAnew(elapsed, length);
    }

private:
    double WrapAnew(double elapsed, float length);

    double loops = 0.0;
};

} // namespace engine
