#pragma once

namespace engine {

class ComponentTypes;

// Register every component type of the engine under the name scene files use.
void AddEngineComponents(ComponentTypes& types);

} // namespace engine
