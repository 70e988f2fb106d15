/*
 * Answers questions about an element's size and place by resolving it through RectLayout on each
 * call, and turns a wanted size back into a sizeDelta.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace engine {

Vec2 RectTransform::Size() const
{
    const Rect r = RectLayout::Of(Object()).local;
    return {r.width, r.height};
}

void RectTransform::SetSize(Vec2 size)
{
    if (GetComponent<Canvas>() != nullptr) {
        sizeDelta = size; // a canvas root is exactly its sizeDelta
        return;
    }
    const Rect parent = RectLayout::ParentOf(Object()).local;
    // The anchors already supply this much: in a parent 400 wide, anchors 0 and 1 with a wanted
    // width of 300 give a sizeDelta of -100.
    const Vec2 span{(anchorMax.x - anchorMin.x) * parent.width, (anchorMax.y - anchorMin.y) * parent.height};
    sizeDelta = size - span;
}

Rect RectTransform::CanvasRect() const
{
    return RectLayout::Of(Object()).CanvasRect();
}

Rect RectTransform::ParentRect() const
{
    if (GetComponent<Canvas>() != nullptr) {
        return CanvasRect();
    }
    return RectLayout::ParentOf(Object()).CanvasRect();
}

bool RectTransform::ScreenPointToLocal(Vec2 screenPoint, Vec2& localPoint) const
{
    const RectPlacement placed = RectLayout::Of(Object());
    if (placed.canvas == nullptr) {
        // localPoint keeps its old value here.
        return false;
    }
    localPoint = placed.ToLocal(placed.canvas->ScreenToCanvas(screenPoint));
    return true;
}

} // namespace engine
