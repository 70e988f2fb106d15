#pragma once

#include "engine/scene/SceneDocument.h"

#include <string_view>
#include <vector>

namespace engine {
class ComponentTypes;
class GameObject;
class World;
}

namespace scenes {

// Every component type a scene file may name: the engine's, the framework's,
// the advertising layer's and the game's.
[[nodiscard]] const engine::ComponentTypes& GameComponentTypes();

// Read assets/scenes/<name>.json and build it into the world. On an error
// nothing is built and the message goes to the log. Returns the top objects.
std::vector<engine::GameObject*> LoadSceneFile(engine::World& world, std::string_view name);

// Read assets/templates/<name>.json and build it; nullptr (and a log line) on an error.
engine::GameObject* LoadTemplateFile(engine::World& world, std::string_view name,
                                     const engine::SceneDocument::BuildOptions& options = {});

} // namespace scenes
