#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Circles its object round a centre object.
class MoveOnCircle final : public engine::Behaviour<MoveOnCircle> {
public:
    float radius = 1.0f;
    float speed = 1.0f;        // radians per second
    float currentAngle = 0.0f; // radians, kept within one turn
    engine::GameObject* center = nullptr;

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
