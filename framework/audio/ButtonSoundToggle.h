#pragma once

#include "framework/audio/TButton.h"

namespace Vantorel {

// Switches the sound effects on and off.
class ButtonSoundToggle final : public engine::Behaviour<ButtonSoundToggle, TButton> {
public:
    // Show the stored sound switch.
    void Start() override;
    // The toggle click (its sound starts first), then store and apply the switch.
    void OnButtonClick() override;
};

} // namespace Vantorel
