#include "tools/sim/Strategy.h"

#include <algorithm>
#include <array>
#include <utility>

namespace skyfleet::sim {

namespace {

std::string Place(std::size_t index)
{
    return "place:" + std::to_string(index);
}

// Claims pay; closes only end what offers nothing more. In that order.
constexpr std::array PANEL_BUTTONS = {
    "ClaimButton",           "ClaimOffEarningButton", "CloseMergePlaneButton", "CloseOffEarningButton",
    "CloseLevelBonusButton", "CloseShopButton",       "CloseCareerButton",     "CloseExchangeButton",
    "CloseSpeedX2Button",    "CloseRubyShopButton",
};

// Parked (not flying) planes of one level, highest level first, as pairs.
std::vector<std::pair<std::size_t, std::size_t>> MergePairs(const Observation& seen)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (int level = 16; level >= 1; --level) {
        std::vector<std::size_t> same;
        for (std::size_t i = 0; i < seen.places.size(); ++i) {
            if (seen.places[i].level == level && !seen.places[i].flying) {
                same.push_back(i);
            }
        }
        for (std::size_t k = 0; k + 1 < same.size(); k += 2) {
            pairs.emplace_back(same[k + 1], same[k]);
        }
    }
    return pairs;
}

// The best parked plane, or npos.
std::size_t BestParked(const Observation& seen)
{
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.level > 0 && !p.flying && (best == std::string::npos || p.level > seen.places[best].level)) {
            best = i;
        }
    }
    return best;
}

// The weakest flying plane, or npos.
std::size_t WorstFlying(const Observation& seen)
{
    std::size_t worst = std::string::npos;
    for (std::size_t i = 0; i < seen.places.size(); ++i) {
        const auto& p = seen.places[i];
        if (p.flying && (worst == std::string::npos || p.level < seen.places[worst].level)) {
            worst = i;
        }
    }
    return worst;
}

// How many parked planes of a level wait on the grid.
int ParkedOfLevel(const Observation& seen, int level)
{
    return static_cast<int>(std::count_if(seen.places.begin(), seen.places.end(), [level](const PlaceView& p) {
        return p.level == level && !p.flying;
    }));
}

// Merges the highest pairs first, calls a flying plane home when a parked
// one could merge with it, buys whenever a purchase can lead to a merge, and
// keeps the runway full with the best planes. A flying plane keeps its place,
// so flying costs no room.
class Greedy final : public Strategy {
public:
    // Away half an hour after every two hours of play, to collect offline pay.
    double PlayBetweenAbsences() const override { return 7200.0; }
    double AbsenceLength() const override { return 1800.0; }

    std::vector<std::string> Decide(const Observation& seen, std::mt19937& /*random*/) override
    {
        if (auto panels = ClearPanels(seen); !panels.empty()) {
            return panels;
        }
        if (const auto pairs = MergePairs(seen); !pairs.empty()) {
            return {"drag " + Place(pairs.front().first) + " " + Place(pairs.front().second)};
        }
        for (std::size_t i = 0; i < seen.places.size(); ++i) {
            const auto& p = seen.places[i];
            if (p.flying && ParkedOfLevel(seen, p.level) > 0) {
                return {"tap " + Place(i)};
            }
        }
        // A lone level-1 plane on the last free place could never be merged.
        const bool canPair = ParkedOfLevel(seen, 1) > 0 || seen.EmptyPlaces() >= 2;
        if (canPair && seen.EmptyPlaces() > 0 && seen.coins >= static_cast<float>(seen.buyPrice)) {
            return {"click BuyButton"};
        }
        const std::size_t best = BestParked(seen);
        if (best != std::string::npos && seen.flying < seen.slots) {
            return {"drag " + Place(best) + " runway"};
        }
        // A full runway flies its weakest plane no longer than a better one waits.
        const std::size_t worst = WorstFlying(seen);
        if (best != std::string::npos && worst != std::string::npos &&
            seen.places[best].level > seen.places[worst].level) {
            return {"tap " + Place(worst)};
        }
        return {};
    }
};

// Any legal action, chosen at random.
class Random final : public Strategy {
public:
    std::vector<std::string> Decide(const Observation& seen, std::mt19937& random) override
    {
        if (auto panels = ClearPanels(seen); !panels.empty()) {
            return {panels.front()};
        }
        std::uniform_int_distribution<int> pick(0, 5);
        const std::size_t count = seen.places.size();
        if (count == 0) {
            return {};
        }
        std::uniform_int_distribution<std::size_t> anyPlace(0, count - 1);
        switch (pick(random)) {
        case 0:
            return {"click BuyButton"};
        case 1:
            return {"drag " + Place(anyPlace(random)) + " " + Place(anyPlace(random))};
        case 2:
            return {"drag " + Place(anyPlace(random)) + " runway"};
        case 3:
            return {"tap " + Place(anyPlace(random))};
        default:
            return {};
        }
    }
};

// Only flies what it has.
class Idle final : public Strategy {
public:
    std::vector<std::string> Decide(const Observation& seen, std::mt19937& /*random*/) override
    {
        if (auto panels = ClearPanels(seen); !panels.empty()) {
            return panels;
        }
        const std::size_t best = BestParked(seen);
        if (best != std::string::npos && seen.flying < seen.slots) {
            return {"drag " + Place(best) + " runway"};
        }
        return {};
    }
};

} // namespace

std::vector<std::string> ClearPanels(const Observation& seen)
{
    if (!seen.panelOpen) {
        return {};
    }
    for (const char* name : PANEL_BUTTONS) {
        if (seen.CanPress(name)) {
            return {std::string("click ") + name};
        }
    }
    return {};
}

std::unique_ptr<Strategy> MakeStrategy(std::string_view name)
{
    if (name == "greedy") {
        return std::make_unique<Greedy>();
    }
    if (name == "random") {
        return std::make_unique<Random>();
    }
    if (name == "idle") {
        return std::make_unique<Idle>();
    }
    return nullptr;
}

} // namespace skyfleet::sim
