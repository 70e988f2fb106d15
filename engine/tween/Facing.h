#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace detail {
// atan2 at (0, -1) and (1, 0), as the library gives them.
extern const float HALF_TURN;
extern const float QUARTER_TURN;
[[nodiscard]] float Atan2(Vec2 d);
} // namespace detail

// The rotation in degrees that turns an object's local up along `direction`
// in the screen plane: atan2(y, x) in degrees - 90, bit for bit.
// atan2 of a direction along an axis is a constant whatever its length
// (atan2(+-y, 0) = +-pi/2, atan2(+-0, x) = +-0 or +-pi), so most of a
// flight along the straight sides of a track needs no call at all.
[[nodiscard]] inline float Facing(Vec2 d)
{
    float angle = 0.0f;
    if (d.y == 0.0f && d.x > 0.0f) {
        angle = d.y;
    } else if (d.y == 0.0f && d.x < 0.0f) {
        angle = std::copysign(detail::HALF_TURN, d.y);
    } else if (d.x == 0.0f && d.y > 0.0f) {
        angle = detail::QUARTER_TURN;
    } else if (d.x == 0.0f && d.y < 0.0f) {
        angle = -detail::QUARTER_TURN;
    } else {
        angle = detail::Atan2(d); // NaN and (0, 0) too
    }
    return angle * RAD_TO_DEG - 90.0f;
}

} // namespace engine
