#pragma once

#include <string>

namespace engine {
class World;
}

namespace skyfleet {

// What F5 does in the window: read the data files and the current scene's
// files again and, when every one of them is good, load the current scene
// anew from them at the end of this frame. The preference store and the game
// state it holds stay; so does the running scene when a file is broken.
// Returns what stopped the reload ("" when it goes ahead).
[[nodiscard]] std::string ReloadSceneFromFiles(engine::World& world);

} // namespace skyfleet
