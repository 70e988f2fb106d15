#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace Vantorel {

// Goes to pointA, then shuttles between pointA and pointB for ever.
class MoveOnLine final : public engine::Behaviour<MoveOnLine> {
public:
    engine::GameObject* pointA = nullptr;
    engine::GameObject* pointB = nullptr;
    float speed = 0.7f;
    engine::Ease easetype = engine::Ease::Linear;

    // Arrived at pointA: shuttle to pointB and back, for ever.
    void OnMoveToPointComplete();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
