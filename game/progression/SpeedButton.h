#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The home-screen boost button. Its countdown arrives with the boost.
class SpeedButton final : public engine::Behaviour<SpeedButton> {
public:
    // Switches between the boost icon (false) and the remaining time (true).
    void UpdateButtonState(bool showTime);
};

} // namespace Vantorel
