#pragma once

namespace engine {
class GameObject;
class World;
}

namespace scenes {

// The inactive template of the persistent root object (assets/templates/
// game_master.json), built inside the scene being built: the framework
// services that live for the whole run (root marker, configuration, sound,
// music, screen fader). Every scene controller's gameMaster points at it;
// only the first copy survives. Scene files reference it as
// {"template": "game_master"}; this is for scenes built in code (tests).
engine::GameObject& BuildRootTemplate(engine::World& world);

} // namespace scenes
