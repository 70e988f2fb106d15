#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

class StatsInfo;
class TabBehaviour;

// The career panel: a strip of tabs, the statistics first.
class CareerDialog final : public engine::Behaviour<CareerDialog> {
public:
    StatsInfo* statsInfo = nullptr;
    TabBehaviour* tab = nullptr; // tab 0 is the statistics

    // Called right after the panel is made visible: the statistics tab, filled in.
    void ShowDialog();

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
