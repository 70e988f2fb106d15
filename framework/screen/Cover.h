#pragma once

#include "framework/screen/FitSubscriptions.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Vantorel {

// Four bars, anchored to the screen edges, that hide the world shown
// outside the design area; each shows only where there is such a strip.
class Cover final : public engine::Behaviour<Cover> {
public:
    engine::RectTransform* left = nullptr;
    engine::RectTransform* right = nullptr;
    engine::RectTransform* above = nullptr;
    engine::RectTransform* below = nullptr;

    // Show, hide and size the bars from UICamera::instance now.
    void UpdateCover();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void Refit();

    FitSubscriptions subscriptions;
};

} // namespace Vantorel
