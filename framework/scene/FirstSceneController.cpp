#include "framework/scene/FirstSceneController.h"

#include "engine/core/World.h"
#include "framework/scene/DialogFreeKey.h"
#include "game/state/CPlayerPrefs.h"

namespace Vantorel {

FirstSceneController* FirstSceneController::instance = nullptr;

void FirstSceneController::Awake()
{
    BaseController::Awake();
    instance = this;
    GetWorld().GetPlatform().SetTargetFrameRate(TARGET_FRAME_RATE);
    CPlayerPrefs::useRijndael(true);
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
