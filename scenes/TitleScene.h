#pragma once

namespace engine {
class World;
}

namespace scenes {

// Scene 0, "FirstScene" (assets/scenes/title.json): the title screen with
// the play button and the sound and music switches.
void BuildTitleScene(engine::World& world);

} // namespace scenes
