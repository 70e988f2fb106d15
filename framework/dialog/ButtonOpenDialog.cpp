/*
 * On a click, has the controller copy the template of dialogType and show it under the dialogShow
 * rule.
 */
#include "framework/dialog/ButtonOpenDialog.h"

#include "framework/dialog/DialogController.h"

namespace Vantorel {

void ButtonOpenDialog::OnButtonClick()
{
    MyButton::OnButtonClick();
    if (auto* controller = DialogController::instance) {
        // GetDialog gives null for a kind without a template, and ShowDialog ignores null.
        controller->ShowDialog(controller->GetDialog(dialogType), dialogShow);
    }
}

void ButtonOpenDialog::DeclareFields(engine::FieldList& fields)
{
    MyButton::DeclareFields(fields);
    DeclareDialogTypeField(fields, "dialogType", &ButtonOpenDialog::dialogType);
    DeclareDialogShowField(fields, "dialogShow", &ButtonOpenDialog::dialogShow);
}

} // namespace Vantorel
