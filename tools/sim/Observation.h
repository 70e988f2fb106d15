#pragma once

#include <cstdint>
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
    double coins = 0.0;
    double speedCoins = 0.0;
    double rubies = 0.0;
    std::int64_t buyPrice = 0;
    std::vector<std::int64_t> planePrices; // per plane index, as the shop shows it: coins, rubies from rubyPlaneIndex
    int rubyPlaneIndex = 0;
    int slots = 0;
    int flying = 0;
    int playerLevel = 1;
    int bestPlane = 1;
    int airline = 1;
    double earningPerSecond = 0.0; // as shown: airline multiplier and boost included
    int runwayEarningPerSecond = 0; // the flying planes' own, before multiplier and boost
    // The shop's airline row to buy next: its level, speed-coin price and
    // what it adds to the lap multiplier (level 0: every level is owned).
    int nextAirline = 0;
    int nextAirlinePrice = 0;
    double nextAirlineGain = 0.0;
    int exchangeRate = 0; // coins per speed coin
    int boostCost = 0;    // rubies per boost
    int boostSeconds = 0; // what one boost adds
    double boostRemaining = 0.0;
    bool inHome = false;
    bool panelOpen = false;             // a home panel covers the field
    bool offlineShown = false;          // the welcome-back panel (it lets drags through)
    std::vector<std::string> collectable; // ids of reached achievements whose reward waits in the career
    std::vector<std::string> pressable; // named buttons a finger can press now (read while a panel is open)

    [[nodiscard]] bool CanPress(const std::string& name) const;
    [[nodiscard]] int EmptyPlaces() const;
    // Plane kinds the shop sells now: indexes 0 to ShopKinds() - 1 (level 1
    // always, and every level below the best merged one).
    [[nodiscard]] int ShopKinds() const;
    // Parked (not flying) planes of a level.
    [[nodiscard]] int ParkedOfLevel(int level) const;
};

// Read the running world (home scene) into an observation.
[[nodiscard]] Observation Observe(engine::World& world);

} // namespace skyfleet::sim
