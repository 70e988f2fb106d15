#include "game/progression/SpeedX2Dialog.h"

namespace Vantorel {

void SpeedX2Dialog::ShowDialog()
{
    // The panel's content arrives with the double-speed boost.
}

} // namespace Vantorel
