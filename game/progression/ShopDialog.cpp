#include "game/progression/ShopDialog.h"

namespace Vantorel {

void ShopDialog::ShowDialog()
{
    // The panel's content arrives with the shop.
}

} // namespace Vantorel
