#pragma once

namespace engine {
class ComponentTypes;
}

namespace Vantorel {

// Register every component type of the advertising layer under the name scene files use.
void AddAdvertisingComponents(engine::ComponentTypes& types);

} // namespace Vantorel
