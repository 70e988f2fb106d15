#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Vantorel {

// One runway slot marker; its sprite shows whether a plane holds it.
class RunSlot final : public engine::Behaviour<RunSlot> {
public:
    std::vector<std::string> empty; // by airline level − 1
    std::vector<std::string> full;  // by airline level − 1

    // Show the taken or free look of the current airline level.
    void UpdateSprite(bool hasPlane);
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
