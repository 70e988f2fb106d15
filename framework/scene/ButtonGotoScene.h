#pragma once

#include "framework/audio/MyButton.h"

#include "engine/core/Input.h"

#include <optional>

namespace Vantorel {

// A button that changes scene; it may also answer a key (the back key)
// when no dialog is open, clicking as a finger would.
class ButtonGotoScene final : public engine::Behaviour<ButtonGotoScene, MyButton> {
public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool useKeyCode = false;
    std::optional<engine::Key> keyCode; // empty: no key

    // The button sound, then the scene change.
    void OnButtonClick() override;

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
