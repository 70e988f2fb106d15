#pragma once

namespace engine {
class World;
}

namespace scenes {

// The home scene, where the game is played: the play field (track, runway,
// parking grid, templates), the home HUD, the dialogs and the tutorial hands.
void BuildHomeScene(engine::World& world);

} // namespace scenes
