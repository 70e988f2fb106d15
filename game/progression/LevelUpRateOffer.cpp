#include "game/progression/LevelUpRateOffer.h"

#include "game/state/Utils.h"

#include "framework/dialog/ShowRateDialog.h"

namespace Vantorel {

void LevelUpRateOffer::OnDisable()
{
    if (rateDialog != nullptr && Utils::GetPlayerLevel() >= fromLevel) {
        rateDialog->Show();
    }
}

void LevelUpRateOffer::DeclareFields(engine::FieldList& fields)
{
    fields.Field("fromLevel", &LevelUpRateOffer::fromLevel).Field("rateDialog", &LevelUpRateOffer::rateDialog);
}

} // namespace Vantorel
