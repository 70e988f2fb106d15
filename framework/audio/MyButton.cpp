/*
 * Routes the engine button's click to the virtual OnButtonClick, which derived buttons override.
 */
#include "framework/audio/MyButton.h"

#include "engine/ui/Button.h"
#include "framework/audio/Sound.h"

namespace Vantorel {

void MyButton::Start()
{
    if (button == nullptr) {
        button = GetComponent<engine::Button>();
    }
    // With no button set and none on this object, clicks are not heard.
    if (button == nullptr) {
        return;
    }
    // This component holds the only strong reference, so the token expires with it and the
    // listener then skips the call on a dead object.
    clickToken = std::make_shared<int>(0);
    button->onClick.Add([this, alive = std::weak_ptr<int>(clickToken)] {
        if (!alive.expired()) {
            OnButtonClick();
        }
    });
}

void MyButton::OnButtonClick()
{
    Sound::PlayButtonSound(Sound::Button::Default);
}

void MyButton::DeclareFields(engine::FieldList& fields)
{
    fields.Field("button", &MyButton::button).Operation("OnButtonClick", &MyButton::OnButtonClick);
}

} // namespace Vantorel
