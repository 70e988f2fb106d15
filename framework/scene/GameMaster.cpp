/*
 * Keeps one root object through scene loads by comparing owning objects, not components, so a
 * second GameMaster on the same object does not destroy it.
 */
#include "framework/scene/GameMaster.h"

#include "engine/core/World.h"

namespace Vantorel {

GameMaster* GameMaster::instance = nullptr;

void GameMaster::Awake()
{
    if (instance == nullptr) {
        instance = this;
    } else if (&instance->Object() != &Object()) {
        GetWorld().Destroy(Object());
        return;
    }
    GetWorld().DontDestroyOnLoad(Object());
}

void GameMaster::OnDestroy()
{
    // A rejected copy must not clear the survivor's registration.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Vantorel
