#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Spins its object about the screen axis.
class CRotate final : public engine::Behaviour<CRotate> {
public:
    float speed = 0.0f; // degrees per second

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
