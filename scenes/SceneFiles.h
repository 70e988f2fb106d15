#pragma once

#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneReader.h"

#include <filesystem>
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

// The folder scene, template and sprite files are read from (assets/ by
// default; tests point it at a copy they may change).
[[nodiscard]] const std::filesystem::path& SceneAssetFolder();
void SetSceneAssetFolder(std::filesystem::path folder);

// A reader of the game's scene files: its component types, the folder above.
[[nodiscard]] engine::SceneReader GameSceneReader();

// Read assets/scenes/<name>.json and build it into the world. On an error
// nothing is built and the message goes to the log. Returns the top objects.
std::vector<engine::GameObject*> LoadSceneFile(engine::World& world, std::string_view name);

// Read assets/templates/<name>.json and build it; nullptr (and a log line) on an error.
engine::GameObject* LoadTemplateFile(engine::World& world, std::string_view name,
                                     const engine::SceneDocument::BuildOptions& options = {});

} // namespace scenes
