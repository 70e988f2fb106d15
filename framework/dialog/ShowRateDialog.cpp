/*
 * Schedules the rate dialog on this component unless the game already counts as rated when Show is
 * called.
 */
#include "framework/dialog/ShowRateDialog.h"

#include "framework/CUtils.h"
#include "framework/dialog/DialogController.h"
#include "framework/timer/Timer.h"

namespace Vantorel {

void ShowRateDialog::Show()
{
    if (CUtils::IsGameRated()) {
        return;
    }
    // The controller is looked up when the delay ends, as it may have changed by then.
    Timer::Schedule(*this, DELAY_SECONDS, [] {
        if (DialogController::instance != nullptr) {
            DialogController::instance->ShowDialog(DialogType::RateGame, DialogShow::REPLACE_CURRENT);
        }
    });
}

void ShowRateDialog::DeclareFields(engine::FieldList& fields)
{
    fields.Operation("Show", &ShowRateDialog::Show);
}

} // namespace Vantorel
