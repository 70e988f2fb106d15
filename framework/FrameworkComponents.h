#pragma once

namespace engine {
class ComponentTypes;
}

namespace Vantorel {

// Register every component type of the framework under the name scene files use.
void AddFrameworkComponents(engine::ComponentTypes& types);

} // namespace Vantorel
