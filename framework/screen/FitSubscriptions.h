#pragma once

#include "engine/core/Event.h"

#include <functional>

namespace engine {
class World;
}

namespace Vantorel {

// The two listenings of a screen-fitting component: the fits of the
// current UICamera and the scene loads. Each is held as one subscription,
// so subscribing again replaces the old listener (no duplicates) and the
// component's destruction detaches it (no calls into a dead component).
class FitSubscriptions final {
public:
    // Listen to every later fit of UICamera::instance (none when there is none).
    void ListenToFits(std::function<void()> onFit);
    // Listen to every later scene load.
    void ListenToSceneLoads(engine::World& world, std::function<void()> onLoaded);
    // Stop listening to scene loads.
    void StopSceneLoads() { sceneLoaded.Reset(); }

private:
    engine::Subscription screenSizeChanged;
    engine::Subscription sceneLoaded;
};

} // namespace Vantorel
