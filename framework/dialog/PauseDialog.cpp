/*
 * Gives the inherited yes and no answers the meaning of menu and continue, and copies the two
 * toggles into Music and Sound only when one of those answers runs. Flipping a toggle just plays
 * the button sound; the setting itself changes in SaveSetting.
 */
#include "framework/dialog/PauseDialog.h"

#include "framework/CUtils.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"

#include "engine/ui/Toggle.h"

namespace Vantorel {

namespace {

constexpr int MENU_SCENE = 0;

} // namespace

void PauseDialog::Start()
{
    YesNoDialog::Start();
    // Both assignments replace callbacks set before Start.
    onYesClick = [this] { MenuClick(); };
    onNoClick = [this] { ContinueClick(); };
    listening = std::make_shared<int>(0);
    const auto show = [this](engine::Toggle* toggle, bool on) {
        if (toggle == nullptr) {
            return;
        }
        // Set before the listener is added, so showing the stored value cannot play the button
        // sound through it.
        toggle->SetIsOn(on, false);
        // The listener holds the token weakly, so a flip after the dialog is gone never touches
        // this.
        toggle->onValueChanged.Add([this, token = std::weak_ptr<int>(listening)](bool) {
            if (!token.expired()) {
                OnToggleChanged();
            }
        });
    };
    // Without a Music or Sound instance the switch shows on.
    show(music, Music::instance == nullptr || Music::instance->IsEnabled());
    show(sound, Sound::instance == nullptr || Sound::instance->IsEnabled());
}

void PauseDialog::OnToggleChanged()
{
    Sound::PlayButtonSound(Sound::Button::Default);
}

void PauseDialog::SaveSetting()
{
    if (music != nullptr && Music::instance != nullptr) {
        Music::instance->SetEnabled(music->IsOn(), true);
    }
    if (sound != nullptr && Sound::instance != nullptr) {
        Sound::instance->SetEnabled(sound->IsOn());
    }
}

void PauseDialog::ContinueClick()
{
    SaveSetting();
}

void PauseDialog::MenuClick()
{
    GotoMenu();
}

void PauseDialog::GotoMenu()
{
    SaveSetting();
    CUtils::LoadScene(MENU_SCENE, false);
}

void PauseDialog::DeclareFields(engine::FieldList& fields)
{
    YesNoDialog::DeclareFields(fields);
    fields.Field("music", &PauseDialog::music)
        .Field("sound", &PauseDialog::sound)
        .Operation("OnToggleChanged", &PauseDialog::OnToggleChanged)
        .Operation("SaveSetting", &PauseDialog::SaveSetting)
        .Operation("ContinueClick", &PauseDialog::ContinueClick)
        .Operation("MenuClick", &PauseDialog::MenuClick);
}

} // namespace Vantorel
