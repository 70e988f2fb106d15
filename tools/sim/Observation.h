#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace skyfleet::sim {

// What stands on one parking place.
struct PlaceView final {
    int level = 0; // 0: empty (or a gift box)
    bool flying = false;
    bool box = false;
};

// What a player sees of the home scene at one moment. Reading it changes
// nothing; every action goes through the driver's input path.
struct Observation final {
    std::vector<PlaceView> places;
    float coins = 0.0f;
    float speedCoins = 0.0f;
    float rubies = 0.0f;
    int buyPrice = 0;
    int slots = 0;
    int flying = 0;
    int playerLevel = 1;
    int bestPlane = 1;
    int airline = 1;
    double earningPerSecond = 0.0; // as shown: airline multiplier and boost included
    bool inHome = false;
    bool panelOpen = false;             // a home panel covers the field
    std::vector<std::string> pressable; // named buttons a finger can press now (read while a panel is open)

    [[nodiscard]] bool CanPress(const std::string& name) const;
    [[nodiscard]] int EmptyPlaces() const;
};

// Read the running world (home scene) into an observation.
[[nodiscard]] Observation Observe(engine::World& world);

} // namespace skyfleet::sim
