#pragma once

#include "engine/core/Component.h"

namespace Vantorel {

// Places its object, once when it starts, at fixed margins (world units)
// from the edges of the design area; the second flag of an axis wins.
class MarginObject final : public engine::Behaviour<MarginObject> {
public:
    bool isMarginLeft = false;
    bool isMarginRight = false;
    bool isMarginTop = false;
    bool isMarginBottom = false;
    float marginLeft = 0.0f;
    float marginRight = 0.0f;
    float marginTop = 0.0f;
    float marginBottom = 0.0f;

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
