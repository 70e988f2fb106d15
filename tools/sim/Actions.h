#pragma once

#include "tools/sim/Observation.h"

#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace skyfleet::sim {

// Driver commands (click, drag, tap, type, ...) carried out in one moment.
using Commands = std::vector<std::string>;

// One thing a player can do. Its plan gives the commands that do it for what
// is seen, nullopt when it cannot (or, for the greedy player, should not) be
// done now; an empty plan is a legal rest. A panel that lands later is one
// more entry in a table below.
struct Action final {
    const char* name;
    std::optional<Commands> (*plan)(const Observation& seen, std::mt19937& random);
};

// Seconds of play within which a greedy purchase of an airline level must earn
// back the coins it costs.
inline constexpr double AIRLINE_PAYBACK_SECONDS = 3600.0;

// The greedy player's actions, most urgent first: it takes the first that has a plan.
[[nodiscard]] std::span<const Action> GreedyActions();
// Every legal action with random choices inside, for the random player.
[[nodiscard]] std::span<const Action> RandomActions();
// Claims and flights only, for the idle player.
[[nodiscard]] std::span<const Action> IdleActions();

// What every strategy does first: close or claim whatever panel is in the way.
[[nodiscard]] std::optional<Commands> ClearPanels(const Observation& seen);

} // namespace skyfleet::sim
