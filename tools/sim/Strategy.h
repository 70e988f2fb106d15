#pragma once

#include "tools/sim/Observation.h"

#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace skyfleet::sim {

// A way of playing: from what is seen, the script commands of the next
// moment (the driver's commands: click, drag, tap, ...). Returning nothing
// lets time run on.
class Strategy {
public:
    virtual ~Strategy() = default;
    [[nodiscard]] virtual std::vector<std::string> Decide(const Observation& seen, std::mt19937& random) = 0;
    // A player who leaves now and then: seconds of play between absences and
    // the length of one (0: never leaves).
    [[nodiscard]] virtual double PlayBetweenAbsences() const { return 0.0; }
    [[nodiscard]] virtual double AbsenceLength() const { return 0.0; }
};

// The strategies by name: "greedy", "random" or "idle"; nullptr for another name.
[[nodiscard]] std::unique_ptr<Strategy> MakeStrategy(std::string_view name);

// What every strategy does first: close or claim whatever panel is in the way.
[[nodiscard]] std::vector<std::string> ClearPanels(const Observation& seen);

} // namespace skyfleet::sim
