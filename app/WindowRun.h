#pragma once

#include "app/Options.h"

#include <string>
#include <vector>

namespace skyfleet {

// The exit status of a window run that found no display (not a failure of
// the game: `make play` on a machine without one just says so).
constexpr int EXIT_NO_DISPLAY = 3;

// Play in a window (or, with --screenshot, render frames and save the last).
// Without a display it says so and how to run headless instead.
int RunWindow(const Options& options);

// Show why the game cannot start on its files in a window, for a few seconds
// or until a click or a key; nothing where no window can open.
void ShowStartProblems(const std::vector<std::string>& problems);

} // namespace skyfleet
