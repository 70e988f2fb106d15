#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The double-speed boost panel. Its content arrives with the boost.
class SpeedX2Dialog final : public engine::Behaviour<SpeedX2Dialog> {
public:
    // Called right after the panel is made visible.
    void ShowDialog();
};

} // namespace Vantorel
