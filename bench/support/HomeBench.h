#pragma once

#include "scenes/Scenes.h"

#include "game/field/HomeController.h"
#include "game/field/ParkingManager.h"
#include "game/field/ParkingPlace.h"
#include "game/field/Plane.h"
#include "game/field/RunSlotManager.h"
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

    // A plane on every place, as many flying as the runway takes, spread
    // around the track by a few seconds of flight.
    void FillGridAndRunway()
    {
        int level = 0;
        for (auto* place : home->parkingManager->places) {
            auto* plane = home->SpawnAPlane(level++ % 16, place, false);
            if (plane != nullptr && !home->slotManager->IsFull()) {
                plane->StartFly();
            }
        }
        Advance(3.0);
    }

    Vantorel::HomeController* home = nullptr;
};

} // namespace bench
