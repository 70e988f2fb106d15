#pragma once

#include "engine/persist/Json.h"

#include <vector>

namespace Vantorel {

// One parked plane of the saved layout.
struct PlaneObject final {
    int level = 0;          // plane level, 1-based
    bool flying = false;    // it was flying laps when saved
    int parkingIndex = 0;   // parking index of its place
};

// One unopened gift box of the saved layout.
struct BoxObject final {
    int planeLevel = 0;     // level of the plane inside, 1-based
    int parkingIndex = 0;
};

// The saved layout of the parking grid, in grid order.
struct SaveObject final {
    std::vector<PlaneObject> listPlanes;
    std::vector<BoxObject> listBoxes;
};

SKYFLEET_JSON_RECORD(PlaneObject, level, flying, parkingIndex)
SKYFLEET_JSON_RECORD(BoxObject, planeLevel, parkingIndex)
SKYFLEET_JSON_RECORD(SaveObject, listPlanes, listBoxes)

} // namespace Vantorel
