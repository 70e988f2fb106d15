#pragma once

#include "tools/sim/Actions.h"
#include "tools/sim/Observation.h"

#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace skyfleet::sim {

// What a strategy chose for the moment: the action's name, as the run counts
// it, and its driver commands (none: time runs on).
struct Move final {
    std::string action;
    Commands commands;
};

// A way of playing: from what is seen, the move of the next moment.
class Strategy {
public:
    virtual ~Strategy() = default;
    [[nodiscard]] virtual Move Decide(const Observation& seen, std::mt19937& random) = 0;
    // A player who leaves now and then: seconds of play between absences and
    // the length of one (0: never leaves).
    [[nodiscard]] virtual double PlayBetweenAbsences() const { return 0.0; }
    [[nodiscard]] virtual double AbsenceLength() const { return 0.0; }
};

// The strategies by name: "greedy", "random" or "idle"; nullptr for another name.
[[nodiscard]] std::unique_ptr<Strategy> MakeStrategy(std::string_view name);

} // namespace skyfleet::sim
