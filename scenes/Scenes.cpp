/*
 * Ties each build index to the function that builds its scene and the one that checks its files; a
 * new scene needs an entry in both functions.
 */
#include "scenes/Scenes.h"

#include "scenes/HomeScene.h"
#include "scenes/TitleScene.h"

#include "engine/core/World.h"

namespace scenes {

void RegisterScenes(engine::World& world)
{
    world.RegisterScene(FIRST_SCENE, "FirstScene", [](engine::World& w) { BuildTitleScene(w); });
    world.RegisterScene(HOME_SCENE, "HomeScene", [](engine::World& w) { BuildHomeScene(w); });
}

std::optional<engine::SceneError> CheckSceneFiles(int buildIndex)
{
    switch (buildIndex) {
    case FIRST_SCENE: return CheckTitleScene();
    case HOME_SCENE: return CheckHomeScene();
    // No files means nothing can be wrong.
    default: return std::nullopt;
    }
}

} // namespace scenes
