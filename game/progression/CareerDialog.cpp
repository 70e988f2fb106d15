#include "game/progression/CareerDialog.h"

namespace Vantorel {

void CareerDialog::ShowDialog()
{
    // The panel's content arrives with the career.
}

} // namespace Vantorel
