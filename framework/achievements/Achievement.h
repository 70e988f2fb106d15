#pragma once

#include <string>

namespace Vantorel {

// What completing an achievement pays, and whether it was collected.
struct Reward final {
    std::string type;
    int number = 0;
    bool received = false;

    friend bool operator==(const Reward&, const Reward&) = default;
};

// One goal: steps counted towards totalStep, unlocked once reached.
struct Achievement final {
    std::string id;
    std::string description;
    std::string icon;
    bool isUnlocked = false;
    std::string type;
    int totalStep = 0;
    int currentStep = 0;
    Vantorel::Reward reward;

    friend bool operator==(const Achievement&, const Achievement&) = default;
};

} // namespace Vantorel
