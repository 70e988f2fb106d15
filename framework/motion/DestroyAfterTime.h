#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Destroys its object a fixed time after it starts.
class DestroyAfterTime final : public engine::Behaviour<DestroyAfterTime> {
public:
    float time = 0.0f;

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
