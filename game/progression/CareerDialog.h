#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The career panel with the player's statistics. Its content arrives with the career.
class CareerDialog final : public engine::Behaviour<CareerDialog> {
public:
    // Called right after the panel is made visible.
    void ShowDialog();
};

} // namespace Vantorel
