#pragma once

#include "scenes/Scenes.h"

#include "game/field/HomeController.h"
#include "game/state/Utils.h"

#include "engine/core/World.h"

#include "tests/support/GameTestWorld.h"

#include <cstdlib>

namespace bench {

// The real home scene on a fresh store with `places` parking places, started
// (its first frame run). Benchmarks measure what happens in it from there.
class HomeBenchWorld : public GameTestWorld {
public:
    explicit HomeBenchWorld(int places, int slots = 2, bool tutorialDone = false)
    {
        Vantorel::Utils::SetNumOfPlaces(places);
        Vantorel::Utils::SetNumOfSlot(slots);
        if (tutorialDone) {
            Vantorel::Utils::SetReturnedPlane(); // no tutorial hands
        }
        scenes::RegisterScenes(world());
        world().LoadSceneNow(scenes::HOME_SCENE);
        Frame();
        home = Vantorel::HomeController::instance;
        if (home == nullptr) {
            std::abort(); // the scene did not build: nothing to measure
        }
    }

    Vantorel::HomeController* home = nullptr;
};

} // namespace bench
