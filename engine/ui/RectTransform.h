#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect final {
    float x = 0.0f; // left, in canvas pixels (y up, canvas centre at 0, 0)
    float y = 0.0f; // bottom
    float width = 0.0f;
    float height = 0.0f;
    [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    [[nodiscard]] Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

// The rectangle of a UI element, in canvas pixels. The object's local
// position (x, y) is the anchored position: the offset of the pivot from the
// anchor reference point in the parent's rectangle. With anchorMin ≠
// anchorMax the element stretches, and sizeDelta is added to the anchored
// span.
class RectTransform final : public Behaviour<RectTransform> {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The element's size in canvas pixels, before its scale.
    [[nodiscard]] Vec2 Size() const;
    // Set the size keeping the anchors (sizeDelta absorbs the difference).
    void SetSize(Vec2 size);
    // The element's rectangle in its canvas's space, scaled about the pivots.
    [[nodiscard]] Rect CanvasRect() const;
    // The parent element's rectangle (the canvas's own for a top element).
    [[nodiscard]] Rect ParentRect() const;
    // A screen point in this element's own space (canvas pixels from its
    // pivot, before scale); false when the element is on no canvas.
    [[nodiscard]] bool ScreenPointToLocal(Vec2 screenPoint, Vec2& localPoint) const;
    // Scene files write these as an object's "rect".
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("pivot", &RectTransform::pivot)
            .Field("sizeDelta", &RectTransform::sizeDelta);
    }
};

} // namespace engine
