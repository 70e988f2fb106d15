#include "game/progression/ExchangeSpeedDialog.h"

namespace Vantorel {

void ExchangeSpeedDialog::ShowDialog()
{
    // The panel's content arrives with the speed exchange.
}

} // namespace Vantorel
