#pragma once

#include "framework/dialog/YesNoDialog.h"

#include <memory>

namespace engine {
class Toggle;
}

namespace Vantorel {

// The pause menu: music and sound switches, applied when the player leaves
// it through Menu (to the title scene) or Continue. It listens to its two
// toggles itself.
class PauseDialog final : public engine::Behaviour<PauseDialog, YesNoDialog> {
public:
    engine::Toggle* music = nullptr;
    engine::Toggle* sound = nullptr;

    // A switch was flipped: the button sound.
    void OnToggleChanged();
    // Apply both switches to the music and the sound.
    void SaveSetting();
    // Continue: apply the switches.
    void ContinueClick();
    // Menu: apply the switches and go to the title scene.
    void MenuClick();
    // The same as MenuClick.
    void GotoMenu();

    // Answers Menu and Continue; the switches show the stored settings.
    void Start() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    std::shared_ptr<int> listening;
};

} // namespace Vantorel
