#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Flies straight to its destination and is gone on arrival.
class PathedProjectile final : public engine::Behaviour<PathedProjectile> {
public:
    engine::GameObject* destination = nullptr;
    float speed = 0.0f;

    // Where to fly and how fast.
    void Initalize(engine::GameObject* newDestination, float newSpeed);

    void Update() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
