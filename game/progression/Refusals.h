#pragma once

#include "game/state/Outcomes.h"

#include <string>

namespace Vantorel {

// The player's text for a refusal (assets/data/texts.json); nullptr for one
// the game answers without words (an unknown plane kind, an airline level
// out of order, a drop on a box or a merge under way).
[[nodiscard]] const std::string* RefusalText(Refusal refusal);

// Shows the refusal's text as a two-second toast, when it has one.
void TellRefusal(Refusal refusal);

} // namespace Vantorel
