#include "scenes/TitleScene.h"

#include "scenes/SceneFiles.h"

namespace scenes {

void BuildTitleScene(engine::World& world)
{
    (void)LoadSceneFile(world, "title");
}

} // namespace scenes
