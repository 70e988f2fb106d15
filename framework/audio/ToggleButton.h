#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace Vantorel {

// Two buttons, one shown per state. No sound and nothing stored: the scene
// binds Toggle() to the buttons.
class ToggleButton final : public engine::Behaviour<ToggleButton> {
public:
    engine::Button* on = nullptr;  // shown while on
    engine::Button* off = nullptr; // shown while off
    bool isOn = false;

    // The current state.
    [[nodiscard]] bool IsOn() const { return isOn; }
    // Store the state and show its button.
    void SetIsOn(bool value);
    // Flip the state.
    void Toggle();
    // Show the button of the current state, hide the other.
    void UpdateButtons();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
