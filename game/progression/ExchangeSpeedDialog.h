#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The coin to speed-coin exchange panel. Its content arrives with the exchange.
class ExchangeSpeedDialog final : public engine::Behaviour<ExchangeSpeedDialog> {
public:
    // Called right after the panel is made visible.
    void ShowDialog();
};

} // namespace Vantorel
