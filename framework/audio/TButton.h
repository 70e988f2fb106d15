#pragma once

#include "framework/audio/MyButton.h"

#include <string>

namespace Vantorel {

// A two-state button whose picture (the image on its object) follows the
// state. Subclasses derive engine::Behaviour<Derived, TButton>.
class TButton : public engine::Behaviour<TButton, MyButton> {
public:
    bool isOn = false;
    std::string on;  // sprite shown while on
    std::string off; // sprite shown while off

    // The current state.
    [[nodiscard]] bool IsOn() const { return isOn; }
    // Store the state and show its picture.
    void SetIsOn(bool value);
    // Show the picture of the current state.
    void UpdateButtons();
    // The button sound, then flip the state.
    void OnButtonClick() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
