#pragma once

#include "tools/sim/Simulator.h"

#include <string>
#include <vector>

namespace skyfleet::sim {

// An SVG picture of a run's main curves over simulated hours: player level
// and best plane, earning per second and coins (both on a log scale).
[[nodiscard]] std::string PlotSvg(const std::vector<SimRow>& rows, const std::string& title);

} // namespace skyfleet::sim
