#pragma once

namespace engine {
class World;
}

namespace scenes {

constexpr int FIRST_SCENE = 0;
constexpr int HOME_SCENE = 1;

// Register every scene of the game with its build index.
void RegisterScenes(engine::World& world);

} // namespace scenes
