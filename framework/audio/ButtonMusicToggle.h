#pragma once

#include "framework/audio/TButton.h"

namespace Vantorel {

// Switches the music on and off; the track stops or resumes at once.
class ButtonMusicToggle final : public engine::Behaviour<ButtonMusicToggle, TButton> {
public:
    // Show the stored music switch.
    void Start() override;
    // The toggle click, then store and apply the new switch.
    void OnButtonClick() override;
};

} // namespace Vantorel
