#pragma once

#include "app/Options.h"

namespace skyfleet {

// Play in a window (or, with --screenshot, render frames and save the last).
// Without a display it says so and how to run headless instead.
int RunWindow(const Options& options);

} // namespace skyfleet
