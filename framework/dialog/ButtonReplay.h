#pragma once

#include "framework/audio/MyButton.h"

namespace Vantorel {

// Starts the scene again, after asking when showConfirmDialog.
class ButtonReplay final : public engine::Behaviour<ButtonReplay, MyButton> {
public:
    static constexpr const char* CONFIRM_TEXT = "Do you want to replay the game ?";

    bool showConfirmDialog = false;
    bool useScreenFader = false;

    // The button sound, then the reload or the question.
    void OnButtonClick() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
