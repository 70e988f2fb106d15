#include "scenes/RootObject.h"

#include "scenes/SceneFiles.h"

#include "engine/core/World.h"

namespace scenes {

engine::GameObject& BuildRootTemplate(engine::World& world)
{
    if (auto* root = LoadTemplateFile(world, "game_master", {.parent = nullptr, .asTemplate = true})) {
        return *root;
    }
    // The message is in the log; an empty template keeps the caller going.
    auto& empty = world.CreateObject("GameMaster");
    empty.SetActive(false);
    return empty;
}

} // namespace scenes
