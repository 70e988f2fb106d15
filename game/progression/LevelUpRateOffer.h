#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

class ShowRateDialog;

// On the level-up panel: closing it (by claim, close button or back key)
// from player level fromLevel on offers the rate dialog, while the game was
// not rated.
class LevelUpRateOffer final : public engine::Behaviour<LevelUpRateOffer> {
public:
    int fromLevel = 5;
    ShowRateDialog* rateDialog = nullptr; // on an object that stays active

    // The panel was hidden: offer the rate dialog when the level is high enough.
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
