#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

namespace detail {
// atan2 at (0, -1) and (1, 0), as the library gives them.
extern const float HALF_TURN;
extern const float QUARTER_TURN;
[[nodiscard]] float Atan2(Vec2 d);

// atan2 of a direction along an axis is a constant whatever its length
// (atan2(+-y, 0) = +-pi/2, atan2(+-0, x) = +-0 or +-pi), so most of a
// flight along the straight sides of a track needs no call at all.
// False for every other direction (NaN and (0, 0) too).
[[nodiscard]] inline bool AxisAngle(Vec2 d, float& angle)
{
    if (d.y == 0.0f && d.x > 0.0f) {
        angle = d.y;
    } else if (d.y == 0.0f && d.x < 0.0f) {
        angle = std::copysign(HALF_TURN, d.y);
    } else if (d.x == 0.0f && d.y > 0.0f) {
        angle = QUARTER_TURN;
    } else if (d.x == 0.0f && d.y < 0.0f) {
        angle = -QUARTER_TURN;
    } else {
        return false;
    }
    return true;
}

// Facing with atan2 asked of `atan2` off the axes.
template <class Atan2Of>
[[nodiscard]] inline float FacingWith(Vec2 d, Atan2Of&& atan2)
{
    float angle = 0.0f;
    if (!AxisAngle(d, angle)) {
        angle = atan2(d);
    }
    return angle * RAD_TO_DEG - 90.0f;
}
} // namespace detail

// The rotation in degrees that turns an object's local up along `direction`
// in the screen plane: atan2(y, x) in degrees - 90, bit for bit.
[[nodiscard]] inline float Facing(Vec2 d)
{
    return detail::FacingWith(d, detail::Atan2);
}

// Facing, with what atan2 answered kept by the exact bits of the direction
// asked: a plane flying laps meets the very same directions lap after lap,
// and a look in the table costs a tenth of the call. The key is the whole
// input, so an answer never goes stale; a direction that lands on a taken
// slot takes it over.
class FacingMemo final {
public:
    FacingMemo();

    [[nodiscard]] float operator()(Vec2 d)
    {
        return detail::FacingWith(d, [this](Vec2 v) { return Atan2(v); });
    }

private:
    static constexpr int SLOT_BITS = 10;
    struct Slot {
        std::uint64_t key = 0; // the bits of (+0, +0): every slot starts as its answer
        float angle = 0.0f;
    };
    // atan2 of d, from the table when d was the last direction in its slot.
    [[nodiscard]] float Atan2(Vec2 d);

    std::array<Slot, std::size_t{1} << SLOT_BITS> slots;
};

} // namespace engine
