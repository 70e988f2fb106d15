#pragma once

#include "engine/core/Component.h"

#include <memory>

namespace Vantorel {

class SkyfleetAchievements;
enum class PlayEvent;

// Keeps the game's achievements for the scene it sits in and lets play
// report to them without knowing whether any are kept.
class AchievementsController final : public engine::Behaviour<AchievementsController> {
public:
    // The controller of the running scene, or nullptr.
    static AchievementsController* instance;

    AchievementsController();
    AchievementsController(const AchievementsController& other);
    ~AchievementsController() override;

    // Count a play event when a controller is running; otherwise nothing.
    static void Record(PlayEvent event, int value = 1);

    // The achievements kept here; nullptr before the controller wakes.
    [[nodiscard]] SkyfleetAchievements* Achievements() { return achievements.get(); }

    // Loads the definitions and progress, and registers as instance.
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<SkyfleetAchievements> achievements;
};

} // namespace Vantorel
