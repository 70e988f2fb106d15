#pragma once

#include <cstdint>

namespace engine {

// Game time as the frame loop sees it. Game time only advances while frames
// run, so it stands still while the app is suspended.
struct Time final {
    double time = 0.0;                // seconds of game time since the world began
    float deltaTime = 0.0f;           // length of the current frame
    double fixedTime = 0.0;           // time of the last fixed step
    static constexpr float FIXED_DELTA_TIME = 0.02f;
    std::uint64_t frameCount = 0;     // frames begun so far; the first frame is 1
};

} // namespace engine
