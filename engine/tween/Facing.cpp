/*
 * Asks the library for atan2 and remembers answers in a table of 1024 slots, keyed by the
 * direction's bits.
 */
#include "engine/tween/Facing.h"

#include <bit>

namespace engine {

const float detail::HALF_TURN = std::atan2(0.0f, -1.0f);
const float detail::QUARTER_TURN = std::atan2(1.0f, 0.0f);

float detail::Atan2(Vec2 d)
{
    return std::atan2(d.y, d.x);
}

FacingMemo::FacingMemo()
{
    static_assert(sizeof(Vec2) == sizeof(std::uint64_t));
    slots.fill({std::bit_cast<std::uint64_t>(Vec2{}), detail::Atan2(Vec2{})});
}

float FacingMemo::Atan2(Vec2 d)
{
    const auto key = std::bit_cast<std::uint64_t>(d);
    // The multiplication mixes the key, and the shift keeps its top 10 bits as the index.
    Slot& slot = slots[(key * 0x9E3779B97F4A7C15ULL) >> (64 - SLOT_BITS)];
    if (slot.key != key) {
        slot = {key, detail::Atan2(d)};
    }
    return slot.angle;
}

} // namespace engine
