#pragma once

#include "framework/audio/MyButton.h"

namespace Vantorel {

// Opens the pause dialog in place of any open dialog.
class ButtonPause final : public engine::Behaviour<ButtonPause, MyButton> {
public:
    // The button sound, then the pause dialog.
    void OnButtonClick() override;
};

} // namespace Vantorel
