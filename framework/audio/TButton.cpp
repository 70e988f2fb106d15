/*
 * Adds an on/off state to the button and shows the matching sprite; clicks and outside callers
 * both change it through SetIsOn, which keeps picture and state together.
 */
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
    // Without an image the state still changes, just unseen.
    if (auto* image = GetComponent<engine::Image>()) {
        image->sprite = isOn ? on : off;
    }
}

void TButton::OnButtonClick()
{
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}

void TButton::DeclareFields(engine::FieldList& fields)
{
    MyButton::DeclareFields(fields);
    fields.Field("isOn", &TButton::isOn)
        .Sprite("on", &TButton::on)
        .Sprite("off", &TButton::off)
        .Operation("UpdateButtons", &TButton::UpdateButtons);
}

} // namespace Vantorel
