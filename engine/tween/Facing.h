#pragma once

#include "engine/core/Math.h"

namespace engine {

// The rotation in degrees that turns an object's local up along `direction`
// in the screen plane: atan2(y, x) in degrees - 90, bit for bit.
[[nodiscard]] float Facing(Vec2 direction);

} // namespace engine
