/*
 * Runs callbacks when an action's stored stamp is old enough. Start makes sure a stamp exists and
 * then leaves the decision to UpdateAction.
 */
#include "framework/timer/RepeatingAction.h"

#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"

namespace Vantorel {

void RepeatingAction::Start()
{
    // At time 1000, a rate of 60 and a delay of 10 store 950, so the action falls due at 1010.
    if (!CPlayerPrefs::HasKey(actionName + "_time")) {
        // Backdate the first stamp so the first firing falls inTimeSeconds from now.
        CUtils::SetActionTime(actionName, CUtils::GetCurrentTime() - static_cast<double>(repeatRateSeconds) +
                                              static_cast<double>(inTimeSeconds));
    }
    UpdateAction();
}

void RepeatingAction::UpdateAction()
{
    if (!CUtils::IsActionAvailable(actionName, repeatRateSeconds, true)) {
        return;
    }
    // Restamped before the callbacks, so with a positive rate a nested UpdateAction finds the new
    // interval already running.
    CUtils::SetActionTime(actionName);
    onActionReached.Invoke();
}

void RepeatingAction::DeclareFields(engine::FieldList& fields)
{
    fields.Field("actionName", &RepeatingAction::actionName)
        .Field("repeatRateSeconds", &RepeatingAction::repeatRateSeconds)
        .Field("inTimeSeconds", &RepeatingAction::inTimeSeconds)
        .Field("onActionReached", &RepeatingAction::onActionReached)
        .Operation("UpdateAction", &RepeatingAction::UpdateAction);
}

} // namespace Vantorel
