#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// The offline-earnings panel. Its amount and claim arrive with offline earnings.
class OfflineEarning final : public engine::Behaviour<OfflineEarning> {
public:
    // Computes and shows the coins earned while away for `time` seconds.
    void ShowEarning(int time);
};

} // namespace Vantorel
