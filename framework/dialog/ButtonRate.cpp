/*
 * Plays the button sound, then hands over to CUtils::RateGame.
 */
#include "framework/dialog/ButtonRate.h"

#include "framework/CUtils.h"

namespace Vantorel {

void ButtonRate::OnButtonClick()
{
    MyButton::OnButtonClick();
    CUtils::RateGame();
}

} // namespace Vantorel
