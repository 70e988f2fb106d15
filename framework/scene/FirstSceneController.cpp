#include "framework/scene/FirstSceneController.h"

#include "engine/core/World.h"
#include "framework/scene/DialogFreeKey.h"

namespace Vantorel {

FirstSceneController* FirstSceneController::instance = nullptr;

void FirstSceneController::Awake()
{
    BaseController::Awake();
    instance = this;
    // No cipher switch here: BaseController::Awake has just made it.
    GetWorld().GetPlatform().SetTargetFrameRate(TARGET_FRAME_RATE);
}

void FirstSceneController::Update()
{
    // Quit through the world so every component hears OnApplicationQuit.
    if (DialogFreeKeyDown(GetWorld(), engine::Key::Escape)) {
        GetWorld().Quit();
    }
}

void FirstSceneController::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace Vantorel
