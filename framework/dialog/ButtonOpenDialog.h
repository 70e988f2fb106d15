#pragma once

#include "framework/audio/MyButton.h"
#include "framework/dialog/DialogType.h"

namespace Vantorel {

// Opens a new framework dialog of a kind under a rule.
class ButtonOpenDialog final : public engine::Behaviour<ButtonOpenDialog, MyButton> {
public:
    DialogType dialogType = DialogType::PromoteQuit;
    DialogShow dialogShow = DialogShow::DONT_SHOW_IF_OTHERS_SHOWING;

    // The button sound, then the dialog.
    void OnButtonClick() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
