#pragma once

#include "framework/dialog/YesNoDialog.h"

namespace Vantorel {

// "Rate the game?": yes opens the store page and remembers it was rated.
class RateDialog final : public engine::Behaviour<RateDialog, YesNoDialog> {
public:
    // The yes answer, then the store page and the rated flag.
    void OnYesClick() override;
};

} // namespace Vantorel
