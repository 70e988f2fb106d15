#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantorel {

// Keeps its object's world x and y inside a box, after all other per-frame work.
class LimitPosition final : public engine::Behaviour<LimitPosition> {
public:
    engine::Vec2 maxXAndY;
    engine::Vec2 minXAndY;

    void LateUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
