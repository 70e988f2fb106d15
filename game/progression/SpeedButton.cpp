/*
 * Switches a button between its icon and the boost's countdown. UpdateTime writes only in
 * countdown mode, and FixedUpdate calls it on each step. An ended boost leaves the mode alone:
 * zero stays shown until UpdateButtonState(false).
 */
#include "game/progression/SpeedButton.h"

#include "game/state/Utils.h"

#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/format/Rounding.h"
#include "engine/ui/Text.h"

namespace Vantorel {

void SpeedButton::DeclareFields(engine::FieldList& fields)
{
    fields.Field("speedIcon", &SpeedButton::speedIcon)
        .Field("speedTimeTxt", &SpeedButton::speedTimeTxt)
        .Field("showTime", &SpeedButton::showTime);
}

void SpeedButton::UpdateButtonState(bool show)
{
    if (speedIcon != nullptr) {
        speedIcon->SetActive(!show);
    }
    // Set before the call below, since UpdateTime does nothing while this is false.
    showTime = show;
    if (showTime) {
        UpdateTime();
    } else if (speedTimeTxt != nullptr) {
        speedTimeTxt->text.clear();
    }
}

void SpeedButton::UpdateTime()
{
    if (showTime && speedTimeTxt != nullptr) {
        CExtension::SetTimeText(*speedTimeTxt, "", engine::format::TruncateToInt(Utils::GetSpeedX2RemainingTime()));
    }
}

void SpeedButton::FixedUpdate()
{
    UpdateTime();
}

} // namespace Vantorel
