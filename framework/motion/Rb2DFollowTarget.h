#pragma once

#include "engine/core/Component.h"

namespace engine {
class Rigidbody2D;
}

namespace Vantorel {

// Moves its own 2D rigid body to the target on every physics step.
class Rb2DFollowTarget final : public engine::Behaviour<Rb2DFollowTarget> {
public:
    engine::GameObject* target = nullptr;
    engine::Rigidbody2D* rb = nullptr; // found when it starts

    void Start() override;
    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
