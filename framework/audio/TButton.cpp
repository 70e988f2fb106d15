#include "framework/audio/TButton.h"

#include "engine/ui/Image.h"

namespace Vantorel {

void TButton::SetIsOn(bool value)
{
    isOn = value;
    UpdateButtons();
}

void TButton::UpdateButtons()
{
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = isOn ? on : off;
    }
}

void TButton::OnButtonClick()
{
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}

} // namespace Vantorel
