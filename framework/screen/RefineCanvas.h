#pragma once

#include "framework/screen/FitSubscriptions.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Vantorel {

// Sizes a set of rectangles to the design area and another set to the
// whole visible area, on start and on every refit.
class RefineCanvas final : public engine::Behaviour<RefineCanvas> {
public:
    std::vector<engine::RectTransform*> canvases;           // sized to the design area
    std::vector<engine::RectTransform*> screensizeCanvases; // sized to the visible area

    // Size every rectangle from UICamera::instance now.
    void OnScreenSizeChanged();

    void Start() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    FitSubscriptions subscriptions;
};

} // namespace Vantorel
