/*
 * Compares today's local day number with the one stored for the action and, when enough days lie
 * between them, stores today and runs the callbacks.
 */
#include "framework/timer/DayAction.h"

#include "engine/format/Rounding.h"
#include "framework/CUtils.h"
#include "game/state/prefs/CPlayerPrefs.h"

namespace Vantorel {

void DayAction::Start()
{
    const std::string key = "day_action_" + actionName;
    const int today = engine::format::TruncateToInt(CUtils::GetCurrentTimeInDays());
    const int last = CPlayerPrefs::GetInt(key, -1);
    // In 64 bits: a damaged stamp near the int range must not overflow the difference.
    if (static_cast<long long>(today) - static_cast<long long>(last) < dayInterval) {
        return;
    }
    // Stored before the callbacks run, so with a positive interval a DayAction of the same name
    // started by them finds today already taken.
    CPlayerPrefs::SetInt(key, today);
    onActionReached.Invoke();
}

void DayAction::DeclareFields(engine::FieldList& fields)
{
    fields.Field("dayInterval", &DayAction::dayInterval)
        .Field("actionName", &DayAction::actionName)
        .Field("onActionReached", &DayAction::onActionReached);
}

} // namespace Vantorel
