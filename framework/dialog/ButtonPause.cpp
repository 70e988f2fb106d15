/*
 * On a click, has the controller close the current dialog and show a pause dialog instead.
 */
#include "framework/dialog/ButtonPause.h"

#include "framework/dialog/DialogController.h"

namespace Vantorel {

void ButtonPause::OnButtonClick()
{
    MyButton::OnButtonClick();
    if (auto* controller = DialogController::instance) {
        controller->ShowDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
    }
}

} // namespace Vantorel
