#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A scroll view: dragging moves `content` inside `viewport`, with inertia
// and an elastic pull back at the ends. Drag begin, move and end are virtual
// so that paged views can snap.
class ScrollRect : public Component {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float elasticity = 0.1f;
    float decelerationRate = 0.135f;
    Vec2 velocity;
    Callbacks<Vec2> onValueChanged;

    // 0 to 1 on each axis: (0, 0) bottom left of the content in view.
    [[nodiscard]] Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 value);
    [[nodiscard]] bool Dragging() const { return dragging; }

    virtual void OnBeginDrag(const PointerEvent& event);
    virtual void OnDrag(const PointerEvent& event);
    virtual void OnEndDrag(const PointerEvent& event);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // A tap (no drag) is passed on to what was tapped on the content.
    void OnPointerClick(const PointerEvent& event) override;
    void LateUpdate() override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
    }

protected:
    bool dragging = false;
    Vec2 pointerStart;
    Vec2 contentStart;

private:
    // The view's and the content's rectangles in canvas pixels; false without both.
    [[nodiscard]] bool ReadBounds(Rect& view, Rect& contentRect) const;
    [[nodiscard]] Vec2 PointerOnCanvas(Vec2 screen) const;
    // Where the content's rectangle is centred, in canvas pixels.
    [[nodiscard]] Vec2 ContentOrigin() const;
    void MoveContent(Vec2 canvasDelta);

    Vec2 lastOrigin;
    bool draggedThisTouch = false;
};

class ScrollView final : public Behaviour<ScrollView, ScrollRect> {};

} // namespace engine
