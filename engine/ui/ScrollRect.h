#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace engine {

// A scroll view: the finger drags `content` inside the viewport, which clips
// it when drawn and when touched. Released, the content glides on and slows
// down (inertia); pulled past an end it stretches like rubber and springs
// back. A touch that stays within a few pixels is a tap and reaches what
// lies under it; a touch that moved further is a drag and presses nothing.
class ScrollRect : public Component {
public:
    // How the content behaves past its ends.
    enum class MovementType {
        Unrestricted, // it stays wherever it is moved
        Elastic,      // it stretches under the finger and springs back
        Clamped,      // it stops at the ends
    };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; // nullptr: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // About the seconds an elastic end takes to spring back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of the glide's speed left after one second.
    float decelerationRate = 0.135f;
    // The content's speed, in canvas pixels per second.
    Vec2 velocity;
    // The normalised position, whenever the content moved.
    Callbacks<Vec2> onValueChanged;
    // The finger began to drag, moved, and let go. Listeners are components
    // that subscribe themselves (a copied scroll view starts with none).
    Event<const PointerEvent&> dragBegan;
    Event<const PointerEvent&> dragMoved;
    Event<const PointerEvent&> dragEnded;

    // 0 to 1 on each axis: 0 shows the content's left or bottom end, 1 its
    // right or top end (content no larger than the view cannot scroll and
    // reads 0 or 1).
    [[nodiscard]] Vec2 NormalizedPosition() const;
    // Move the content to a normalised position (outside 0 to 1 it is past an end).
    void SetNormalizedPosition(Vec2 value);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Move along one axis only; the other stays.
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    // The finger is dragging the content.
    [[nodiscard]] bool Dragging() const { return dragging; }
    // Stop the glide where the content is.
    void StopMovement() { velocity = {}; }
    // The viewport's rectangle in canvas pixels; false without a content or rectangle.
    [[nodiscard]] bool ViewRect(Rect& view) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // A tap (no drag) is passed on to what was tapped on the content.
    void OnPointerClick(const PointerEvent& event) override;
    void LateUpdate() override;
    static void DeclareFields(FieldList& fields);

private:
    // The view's and the content's rectangles in canvas pixels; false without both.
    [[nodiscard]] bool ReadBounds(Rect& view, Rect& contentRect) const;
    [[nodiscard]] Vec2 PointerOnCanvas(Vec2 screen) const;
    // Where the content's rectangle is centred, in canvas pixels.
    [[nodiscard]] Vec2 ContentOrigin() const;
    void MoveContent(Vec2 canvasDelta);
    // Per axis, how far the content must move to lie within its ends.
    [[nodiscard]] Vec2 Overflow() const;
    [[nodiscard]] Vec2 OverflowOf(const Rect& view, const Rect& box) const;
    void SetNormalizedAxis(int axis, float value);
    void BeginDrag(const PointerEvent& event);
    void Drag(const PointerEvent& event);
    void EndDrag(const PointerEvent& event);
    // The release: glide, spring back or stop, per axis. Where the content's
    // rectangle is centred when it stayed where it was (nothing when it moved).
    [[nodiscard]] std::optional<Vec2> Settle(float dt);

    bool dragging = false;
    bool draggedThisTouch = false;
    Vec2 pointerStart;
    Vec2 contentStart;
    Vec2 lastOrigin;
    float heldStill = 0.0f; // seconds the dragging finger has not moved
};

class ScrollView final : public Behaviour<ScrollView, ScrollRect> {};

} // namespace engine
