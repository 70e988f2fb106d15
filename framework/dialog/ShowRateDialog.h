#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Offers the rate dialog a moment later, while the game was not rated.
class ShowRateDialog final : public engine::Behaviour<ShowRateDialog> {
public:
    static constexpr float DELAY_SECONDS = 0.3f;

    // After DELAY_SECONDS, show the rate dialog in place of any open one,
    // unless the player was already sent to rate the game.
    void Show();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
