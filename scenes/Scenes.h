#pragma once

#include "engine/scene/SceneReader.h"

#include <optional>

namespace engine {
class World;
}

namespace scenes {

constexpr int FIRST_SCENE = 0;
constexpr int HOME_SCENE = 1;

// Register every scene of the game with its build index.
void RegisterScenes(engine::World& world);

// Read the files a scene is built from, as loading it would: the first
// error, or nothing when they would load (an unknown index has no files).
[[nodiscard]] std::optional<engine::SceneError> CheckSceneFiles(int buildIndex);

} // namespace scenes
