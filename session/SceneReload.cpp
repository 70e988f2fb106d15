/*
 * Reloads the data files, then checks the active scene's files, and asks for the scene again only
 * when both steps find no error.
 */
#include "session/SceneReload.h"

#include "session/DataFiles.h"

#include "scenes/Scenes.h"

#include "engine/core/World.h"

namespace skyfleet {

std::string ReloadSceneFromFiles(engine::World& world)
{
    std::string problems;
    for (const auto& problem : ReloadDataFiles()) {
        problems += (problems.empty() ? "" : "\n") + problem.Message();
    }
    if (!problems.empty()) {
        return problems;
    }
    // Data files that read well already hold their new values here, even if the scene check then
    // stops the reload.
    const int scene = world.ActiveSceneIndex();
    if (const auto error = scenes::CheckSceneFiles(scene)) {
        return error->Text();
    }
    world.LoadScene(scene);
    return {};
}

} // namespace skyfleet
