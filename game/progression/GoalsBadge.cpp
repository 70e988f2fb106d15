/*
 * Polls the count of collectable achievements and pushes it to the badge object and its text only
 * when it differs from the last count applied. The scene's achievements controller is the one
 * source of that count.
 */
#include "game/progression/GoalsBadge.h"

#include "game/progression/AchievementsController.h"
#include "game/progression/AchievementsTab.h"
#include "game/progression/SkyfleetAchievements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace Vantorel {

void GoalsBadge::DeclareFields(engine::FieldList& fields)
{
    fields.Field("badge", &GoalsBadge::badge).Field("countTxt", &GoalsBadge::countTxt);
}

int GoalsBadge::Ready()
{
    AchievementsController* controller = AchievementsController::instance;
    const SkyfleetAchievements* kept = controller != nullptr ? controller->Achievements() : nullptr;
    return kept != nullptr ? AchievementsTab::CountCollectable(kept->achievements) : 0;
}

void GoalsBadge::FixedUpdate()
{
    const int ready = Ready();
    // shown starts at -1, so a first count of 0 still differs and hides the badge.
    if (ready == shown) {
        return;
    }
    shown = ready;
    if (badge != nullptr) {
        badge->SetActive(ready > 0);
    }
    if (countTxt != nullptr) {
        countTxt->text = std::to_string(ready);
    }
}

} // namespace Vantorel
