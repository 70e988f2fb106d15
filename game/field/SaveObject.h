#pragma once

#include "engine/persist/Json.h"

#include <cstddef>
#include <string>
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

// The layout's JSON text, exactly as engine::ToJsonText writes it, laid out
// directly: the grid is saved with every flush after it changed, and building
// a JSON tree to print a dozen planes cost tens of thousands of instructions.
inline std::string LayoutText(const SaveObject& save)
{
    std::string text;
    text.reserve(32 + 48 * save.listPlanes.size() + 32 * save.listBoxes.size());
    text += "{\"listPlanes\":[";
    for (std::size_t i = 0; i < save.listPlanes.size(); ++i) {
        const PlaneObject& plane = save.listPlanes[i];
        text += i == 0 ? "{\"level\":" : ",{\"level\":";
        text += std::to_string(plane.level);
        text += plane.flying ? ",\"flying\":true" : ",\"flying\":false";
        text += ",\"parkingIndex\":";
        text += std::to_string(plane.parkingIndex);
        text += '}';
    }
    text += "],\"listBoxes\":[";
    for (std::size_t i = 0; i < save.listBoxes.size(); ++i) {
        const BoxObject& box = save.listBoxes[i];
        text += i == 0 ? "{\"planeLevel\":" : ",{\"planeLevel\":";
        text += std::to_string(box.planeLevel);
        text += ",\"parkingIndex\":";
        text += std::to_string(box.parkingIndex);
        text += '}';
    }
    text += "]}";
    return text;
}

} // namespace Vantorel
