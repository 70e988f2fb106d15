/*
 * Reloads the scene on a click, either directly or from the yes action of a confirmation dialog.
 */
#include "framework/dialog/ButtonReplay.h"

#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"

namespace Vantorel {

void ButtonReplay::OnButtonClick()
{
    MyButton::OnButtonClick();
    // Copied because the yes action runs later and should not depend on this button still
    // existing.
    const bool fade = useScreenFader;
    if (!showConfirmDialog) {
        CUtils::ReloadScene(fade);
        return;
    }
    if (auto* controller = DialogController::instance) {
        // STACK hides an open dialog and lets it return after a no.
        controller->ShowYesNoDialog("", CONFIRM_TEXT, [fade] { CUtils::ReloadScene(fade); }, nullptr,
                                    DialogShow::STACK);
    }
}

void ButtonReplay::DeclareFields(engine::FieldList& fields)
{
    MyButton::DeclareFields(fields);
    fields.Field("showConfirmDialog", &ButtonReplay::showConfirmDialog)
        .Field("useScreenFader", &ButtonReplay::useScreenFader);
}

} // namespace Vantorel
