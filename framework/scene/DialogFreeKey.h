#pragma once

#include "engine/core/Input.h"

#include <optional>

namespace engine {
class World;
}

namespace Vantorel {

// The key went down this frame and no dialog is open to take it (an open
// dialog closes itself on the back key, so scene code must leave it alone).
[[nodiscard]] bool DialogFreeKeyDown(engine::World& world, std::optional<engine::Key> key);

} // namespace Vantorel
