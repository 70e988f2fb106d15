/*
 * Puts the configured reward amount into the dialog's text in Start alone, so a later
 * configuration change does not reach the text by itself.
 */
#include "game/field/RubyShopDialog.h"

#include "advertising/ConfigController.h"

#include "engine/ui/Text.h"

#include <string>

namespace Vantorel {

void RubyShopDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Field("rewardValueText", &RubyShopDialog::rewardValueText);
}

void RubyShopDialog::Start()
{
    if (rewardValueText != nullptr) {
        rewardValueText->text = std::to_string(ConfigController::Config().rewardedVideoAmount);
    }
}

} // namespace Vantorel
