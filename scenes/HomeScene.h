#pragma once

namespace engine {
class World;
}

namespace scenes {

// The home scene (assets/scenes/home.json), where the game is played: the
// play field, the home HUD, the dialogs and the tutorial hands, and one
// plane template per plane kind of assets/data/planes.json.
void BuildHomeScene(engine::World& world);

} // namespace scenes
