#include "engine/tween/Facing.h"

namespace engine {

const float detail::HALF_TURN = std::atan2(0.0f, -1.0f);
const float detail::QUARTER_TURN = std::atan2(1.0f, 0.0f);

float detail::Atan2(Vec2 d)
{
    return std::atan2(d.y, d.x);
}

} // namespace engine
