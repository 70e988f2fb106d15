#pragma once

namespace Vantorel {

// The framework's level number of games played level by level, stored as
// "current_level". Skyfleet itself never moves it.
class LevelController final {
public:
    LevelController() = delete;

    static constexpr const char* KEY = "current_level";

    // The stored level number; 1 when none is stored.
    [[nodiscard]] static int GetCurrentLevel();
    // Store the level number.
    static void SetCurrentLevel(int level);
};

} // namespace Vantorel
