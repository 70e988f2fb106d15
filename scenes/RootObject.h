#pragma once

namespace engine {
class Camera;
class GameObject;
class World;
}

namespace scenes {

// The inactive template of the persistent root object, built inside the
// scene being built: the framework services that live for the whole run
// (root marker, configuration, sound, music, screen fader). Every scene
// controller's gameMaster points at it; only the first copy survives.
engine::GameObject& BuildRootTemplate(engine::World& world);

// The scene's own main camera (tag "MainCamera", at z = -10), fitted to the
// 720-wide design area for screens from 1280 to 1560 design pixels high.
// Every scene builds one; the root object's canvases follow it.
engine::Camera& BuildMainCamera(engine::World& world);

} // namespace scenes
