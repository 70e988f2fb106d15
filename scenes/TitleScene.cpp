/*
 * Loads and checks the title scene from a single scene file, without the extra template work the
 * home scene needs.
 */
#include "scenes/TitleScene.h"

#include "scenes/SceneFiles.h"

namespace scenes {

namespace {
constexpr const char* FILE_NAME = "title";
}

void BuildTitleScene(engine::World& world)
{
    (void)LoadSceneFile(world, FILE_NAME);
}

std::optional<engine::SceneError> CheckTitleScene()
{
    const engine::SceneRead read = GameSceneReader().ReadScene(FILE_NAME);
    return read ? std::nullopt : std::optional<engine::SceneError>(read.error);
}

} // namespace scenes
