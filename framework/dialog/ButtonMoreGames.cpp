/*
 * Plays the button sound, then opens the developer page for DEVELOPER_ID.
 */
#include "framework/dialog/ButtonMoreGames.h"

#include "framework/CUtils.h"

namespace Vantorel {

void ButtonMoreGames::OnButtonClick()
{
    MyButton::OnButtonClick();
    CUtils::OpenDeveloperPage(DEVELOPER_ID);
}

} // namespace Vantorel
