#pragma once

#include "framework/screen/FitSubscriptions.h"

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Vantorel {

// Sizes its own rectangle to the design area, or to the whole visible area
// when isFullScreen, and keeps it so across refits and scene loads.
class CanvasRefiner final : public engine::Behaviour<CanvasRefiner> {
public:
    bool isFullScreen = false;
    engine::RectTransform* tr = nullptr; // its own rectangle, found when it starts

    // Size the rectangle from UICamera::instance now.
    void OnScreenSizeChanged();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void DeclareFields(engine::FieldList& fields);

private:
    void Refit();

    FitSubscriptions subscriptions;
};

} // namespace Vantorel
