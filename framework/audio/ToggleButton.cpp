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
    if (on != nullptr) {
        on->Object().SetActive(isOn);
    }
    if (off != nullptr) {
        off->Object().SetActive(!isOn);
    }
}

} // namespace Vantorel
