#pragma once

#include "engine/persist/DataFile.h"

#include <string>
#include <vector>

namespace Vantorel {

// One plane kind: its level, the name the player knows it by, the coins a
// lap pays before the airline multiplier, how fast its flying copy goes, and
// the sprites of the parked plane and of its flying copy.
struct PlaneKind final {
    int level = 0;
    std::string name;
    int earnings = 0;
    float speed = 0.0f;
    std::string sprite;
    std::string flySprite;
};
SKYFLEET_JSON_RECORD(PlaneKind, level, name, earnings, speed, sprite, flySprite)

// assets/data/planes.json: the plane kinds, lowest level first.
struct PlaneKinds final {
    // Sprites ship for this many kinds.
    static constexpr int MAX_KINDS = 16;
    // How fast a copy may fly and still be caught by the finish line.
    static constexpr float MAX_SPEED = 100.0f;

    std::vector<PlaneKind> planes;
};
SKYFLEET_JSON_RECORD(PlaneKinds, planes)

// One to MAX_KINDS kinds with levels 1, 2, 3 ... in order, a name, earnings of at
// least 1, speeds above 0 and at most MAX_SPEED, and sprites in assets/sprites.
void CheckData(const PlaneKinds& kinds, engine::DataCheck& check);

// assets/data/planes.json, read when first used.
[[nodiscard]] engine::DataFile<PlaneKinds>& PlaneKindsFile();

} // namespace Vantorel
