#pragma once

#include "engine/scene/SceneReader.h"

#include <optional>

namespace engine {
class World;
}

namespace scenes {

// The home scene (assets/scenes/home.json), where the game is played: the
// play field, the home HUD, the dialogs and the tutorial hands, and one
// plane template per plane kind of assets/data/planes.json.
void BuildHomeScene(engine::World& world);
// The first error in its files, if any.
[[nodiscard]] std::optional<engine::SceneError> CheckHomeScene();

} // namespace scenes
