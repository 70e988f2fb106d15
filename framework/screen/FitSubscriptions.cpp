/*
 * Ties a component's callbacks to scene loads and to the refits of whichever UICamera is current
 * at the call.
 */
#include "framework/screen/FitSubscriptions.h"

#include "engine/core/World.h"
#include "framework/screen/UICamera.h"

#include <utility>

namespace Vantorel {

void FitSubscriptions::ListenToFits(std::function<void()> onFit)
{
    if (UICamera::instance == nullptr) {
        // Otherwise a listener from an earlier call would stay attached.
        screenSizeChanged.Reset();
        return;
    }
    screenSizeChanged = UICamera::instance->onScreenSizeChanged.Subscribe(std::move(onFit));
}

void FitSubscriptions::ListenToSceneLoads(engine::World& world, std::function<void()> onLoaded)
{
    // The event passes an int the callback does not take, so the lambda drops it.
    sceneLoaded = world.SceneLoaded().Subscribe([onLoaded = std::move(onLoaded)](int) { onLoaded(); });
}

} // namespace Vantorel
