#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace Vantorel {

// On the level-up panel: closing it (by claim, close button or back key)
// from player level fromLevel on raises onOffer, which the scene binds to
// the rate offer (ShowRateDialog.Show, on an object that stays active).
class LevelUpRateOffer final : public engine::Behaviour<LevelUpRateOffer> {
public:
    int fromLevel = 5;
    engine::Callbacks<> onOffer;

    // The panel was hidden: make the offer when the level is high enough.
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
