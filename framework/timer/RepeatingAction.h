#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

#include <string>

namespace Vantorel {

// Fires its callbacks at most once every repeatRateSeconds of wall-clock
// time, measured on an action clock that survives restarts. It checks when
// it starts and whenever UpdateAction is called; it does not poll.
class RepeatingAction final : public engine::Behaviour<RepeatingAction> {
public:
    std::string actionName;
    int repeatRateSeconds = 1;
    // Delay of the very first firing after the first start on a device.
    int inTimeSeconds = 0;
    engine::Callbacks<> onActionReached;

    // Fire and restamp the clock when the interval has passed.
    void UpdateAction();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
