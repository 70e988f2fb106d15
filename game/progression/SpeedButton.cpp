#include "game/progression/SpeedButton.h"

namespace Vantorel {

void SpeedButton::UpdateButtonState(bool /*showTime*/)
{
    // The icon and countdown switch arrives with the double-speed boost.
}

} // namespace Vantorel
