/*
 * Keeps a toggle button and the stored sound switch in step: Start loads the switch into the
 * button, a click writes it back.
 */
#include "framework/audio/ButtonSoundToggle.h"

#include "framework/audio/Sound.h"

namespace Vantorel {

void ButtonSoundToggle::Start()
{
    MyButton::Start();
    if (Sound::instance != nullptr) {
        SetIsOn(Sound::instance->IsEnabled());
    }
}

void ButtonSoundToggle::OnButtonClick()
{
    // Flips isOn first, so IsOn() below is the new state.
    TButton::OnButtonClick();
    if (Sound::instance != nullptr) {
        Sound::instance->SetEnabled(IsOn());
    }
}

} // namespace Vantorel
