#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Vantorel {

// Sizes its own rectangle by the screen's aspect, clamped to an authored
// range, every frame and independently of UICamera.
class LimitRectSize final : public engine::Behaviour<LimitRectSize> {
public:
    // --- authored ---
    bool landscape = false;
    int matchWidthHeight = 0; // 0 keeps the design width, anything else the height
    float minWidth = 720.0f;  // virtual pixels
    float minHeight = 1280.0f;
    float maxWidth = 720.0f;
    float maxHeight = 1280.0f;

    // --- computed ---
    float aspect = 0.0f;
    float minAspect = 0.0f;
    float maxAspect = 0.0f;
    bool matchWidth = true;
    float width = 0.0f; // virtual pixels
    float height = 0.0f;
    engine::RectTransform* rectTransform = nullptr;

    void Start() override;
    void Update() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    bool valid = false;
};

} // namespace Vantorel
