/*
 * Owns the achievements object and publishes the controller through a static pointer, so that
 * callers of Record need no reference to it. Awake creates the object before setting the pointer,
 * and events arriving while no controller is registered are dropped.
 */
#include "game/progression/AchievementsController.h"

#include "game/progression/SkyfleetAchievements.h"

namespace Vantorel {

AchievementsController* AchievementsController::instance = nullptr;

AchievementsController::AchievementsController() = default;

// A copy loads its own definitions when it wakes.
AchievementsController::AchievementsController(const AchievementsController& other) : Behaviour(other) {}

// Defined here because the unique_ptr can only delete SkyfleetAchievements where its full type is
// known; the header just declares it.
AchievementsController::~AchievementsController() = default;

void AchievementsController::Awake()
{
    achievements = std::make_unique<SkyfleetAchievements>();
    instance = this;
}

void AchievementsController::OnDestroy()
{
    // Another controller may have registered since; only its own registration is cleared.
    if (instance == this) {
        instance = nullptr;
    }
}

void AchievementsController::Record(PlayEvent event, int value)
{
    if (instance != nullptr && instance->achievements != nullptr) {
        instance->achievements->Record(event, value);
    }
}

} // namespace Vantorel
