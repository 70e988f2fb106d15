#include "game/progression/OfflineEarning.h"

namespace Vantorel {

void OfflineEarning::ShowEarning(int /*time*/)
{
    // The amount and its text arrive with offline earnings.
}

} // namespace Vantorel
