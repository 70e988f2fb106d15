#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a UI tree. Its rectangle (a RectTransform on the same object)
// is centred on the camera; one canvas pixel is one virtual pixel, a
// hundredth of a world unit, so UI and world scale together with the
// camera's fit. Canvases are drawn after the world, in sorting order.
class Canvas final : public Behaviour<Canvas> {
public:
    Camera* camera = nullptr; // nullptr: the main camera
    int sortingOrder = 0;

    [[nodiscard]] Camera* RenderCamera() const;
    // Canvas pixels (y up, centre 0, 0) to screen pixels and back.
    [[nodiscard]] Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    [[nodiscard]] Vec2 ScreenToCanvas(Vec2 screenPoint) const;

    // Makes sure the world's UiSystem exists, so the canvas takes touches.
    void Awake() override;
    void OnDestroy() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("camera", &Canvas::camera).Field("sortingOrder", &Canvas::sortingOrder);
    }
};

} // namespace engine
