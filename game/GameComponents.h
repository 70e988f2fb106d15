#pragma once

namespace engine {
class ComponentTypes;
}

namespace Vantorel {

// Register every component type of the game under the name scene files use.
void AddGameComponents(engine::ComponentTypes& types);

} // namespace Vantorel
