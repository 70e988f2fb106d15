/*
 * Keeps a toggle button and the stored music switch in step: Start loads the switch into the
 * button, a click writes it back.
 */
#include "framework/audio/ButtonMusicToggle.h"

#include "framework/audio/Music.h"

namespace Vantorel {

void ButtonMusicToggle::Start()
{
    MyButton::Start();
    if (Music::instance != nullptr) {
        SetIsOn(Music::instance->IsEnabled());
    }
}

void ButtonMusicToggle::OnButtonClick()
{
    // Flips isOn first, so IsOn() below is the new state.
    TButton::OnButtonClick();
    if (Music::instance != nullptr) {
        Music::instance->SetEnabled(IsOn(), true);
    }
}

} // namespace Vantorel
