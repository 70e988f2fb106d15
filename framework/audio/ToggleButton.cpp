/*
 * Shows one of two button objects according to isOn. Toggle and SetIsOn end in UpdateButtons; code
 * that writes isOn directly has to call it too.
 */
#include "framework/audio/ToggleButton.h"

#include "engine/core/GameObject.h"

namespace Vantorel {

void ToggleButton::SetIsOn(bool value)
{
    isOn = value;
    UpdateButtons();
}

void ToggleButton::Toggle()
{
    SetIsOn(!isOn);
}

void ToggleButton::UpdateButtons()
{
    // Each side is checked alone, so a toggle with just one button set still works.
    if (on != nullptr) {
        on->Object().SetActive(isOn);
    }
    if (off != nullptr) {
        off->Object().SetActive(!isOn);
    }
}

void ToggleButton::DeclareFields(engine::FieldList& fields)
{
    fields.Field("on", &ToggleButton::on)
        .Field("off", &ToggleButton::off)
        .Field("isOn", &ToggleButton::isOn)
        .Operation("Toggle", &ToggleButton::Toggle)
        .Operation("UpdateButtons", &ToggleButton::UpdateButtons);
}

} // namespace Vantorel
