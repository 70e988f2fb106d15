#include "engine/tween/Facing.h"

#include <cmath>

namespace engine {

namespace {

const float HALF_TURN = std::atan2(0.0f, -1.0f);
const float QUARTER_TURN = std::atan2(1.0f, 0.0f);

// atan2 of a direction along an axis is a constant whatever its length
// (atan2(+-y, 0) = +-pi/2, atan2(+-0, x) = +-0 or +-pi), so most of a
// flight along the straight sides of a track needs no call at all.
float Angle(Vec2 d)
{
    if (d.y == 0.0f) {
        if (d.x > 0.0f) {
            return d.y;
        }
        if (d.x < 0.0f) {
            return std::copysign(HALF_TURN, d.y);
        }
    } else if (d.x == 0.0f) {
        if (d.y > 0.0f) {
            return QUARTER_TURN;
        }
        if (d.y < 0.0f) {
            return -QUARTER_TURN;
        }
    }
    return std::atan2(d.y, d.x); // NaN and (0, 0) too
}

} // namespace

float Facing(Vec2 direction)
{
    return Angle(direction) * RAD_TO_DEG - 90.0f;
}

} // namespace engine
