#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

#include <string>

namespace Vantorel {

// Fires its callbacks on its start when at least dayInterval local calendar
// days have passed since it last fired (on a new device: at once).
class DayAction final : public engine::Behaviour<DayAction> {
public:
    int dayInterval = 1;
    std::string actionName;
    engine::Callbacks<> onActionReached;

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
