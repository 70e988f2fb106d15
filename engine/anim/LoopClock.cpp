#include "engine/anim/LoopClock.h"

#include <cmath>

namespace engine {

namespace {
// loops * length stays an exact double while loops has at most 29 bits, a
// float length's 24 making up the 53 of a double.
constexpr double MAX_LOOPS = 536870912.0; // 2^29
} // namespace

double LoopClock::WrapAnew(double elapsed, float length)
{
    const double span = length;
    if (!(elapsed >= 0.0) || !std::isfinite(elapsed) || !(span > 0.0)) {
        return std::fmod(elapsed, span);
    }
    double into = elapsed - loops * span;
    if (into >= 0.0 && into < span) {
        return into;
    }
    // A new loop, or a time that jumped: the quotient may be rounded one loop either way.
    loops = std::floor(elapsed / span);
    into = elapsed - loops * span;
    if (into < 0.0) {
        loops -= 1.0;
    } else if (into >= span) {
        loops += 1.0;
    }
    into = elapsed - loops * span;
    if (loops < MAX_LOOPS && into >= 0.0 && into < span) {
        return into;
    }
    loops = 0.0;
    return std::fmod(elapsed, span);
}

} // namespace engine
