/*
 * Raises onOffer each time its component is disabled while the stored player level is at least
 * fromLevel, keeping no record of earlier offers.
 */
#include "game/progression/LevelUpRateOffer.h"

#include "game/state/Utils.h"

namespace Vantorel {

void LevelUpRateOffer::OnDisable()
{
    if (Utils::GetPlayerLevel() >= fromLevel) {
        onOffer.Invoke();
    }
}

void LevelUpRateOffer::DeclareFields(engine::FieldList& fields)
{
    fields.Field("fromLevel", &LevelUpRateOffer::fromLevel).Field("onOffer", &LevelUpRateOffer::onOffer);
}

} // namespace Vantorel
