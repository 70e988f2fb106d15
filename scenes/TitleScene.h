#pragma once

#include "engine/scene/SceneReader.h"

#include <optional>

namespace engine {
class World;
}

namespace scenes {

// Scene 0, "FirstScene" (assets/scenes/title.json): the title screen with
// the play button and the sound and music switches.
void BuildTitleScene(engine::World& world);
// The first error in its files, if any.
[[nodiscard]] std::optional<engine::SceneError> CheckTitleScene();

} // namespace scenes
