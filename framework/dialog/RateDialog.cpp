/*
 * Finishes the base yes answer, closing included, before calling RateGame.
 */
#include "framework/dialog/RateDialog.h"

#include "framework/CUtils.h"

namespace Vantorel {

void RateDialog::OnYesClick()
{
    YesNoDialog::OnYesClick();
    CUtils::RateGame();
}

} // namespace Vantorel
