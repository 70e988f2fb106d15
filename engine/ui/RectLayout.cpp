/*
 * Turns anchors, pivots and local transforms into placements in canvas space. ParentOf climbs to
 * the nearest canvas, whose rectangle is centred on the origin at scale 1, and the recursion then
 * unwinds through Place, one ancestor at a time. Nothing is cached, so each call reflects the
 * current hierarchy.
 */
#include "engine/ui/RectLayout.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

float SafeDivide(float a, float b)
{
    // An element scaled to zero has no inverse; ToLocal then yields the pivot's coordinate, 0, on
    // that axis instead of infinity or NaN.
    return b != 0.0f ? a / b : 0.0f;
}

RectPlacement Root(Canvas* canvas, Vec2 size)
{
    RectPlacement root;
    root.local = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    root.canvas = canvas;
    return root;
}

} // namespace

Vec2 RectPlacement::ToCanvas(Vec2 p) const
{
    return {origin.x + scale.x * p.x, origin.y + scale.y * p.y};
}

Vec2 RectPlacement::ToLocal(Vec2 p) const
{
    return {SafeDivide(p.x - origin.x, scale.x), SafeDivide(p.y - origin.y, scale.y)};
}

Rect RectPlacement::CanvasRect() const
{
    const Vec2 a = ToCanvas({local.x, local.y});
    const Vec2 b = ToCanvas({local.x + local.width, local.y + local.height});
    // A negative scale swaps the corners: local x -50 to 50 with origin 10 and scale -2 gives 110
    // and -90, so x is -90 and width 200.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 RectLayout::RootSize(const Canvas& canvas)
{
    if (const auto* rect = canvas.GetComponent<RectTransform>()) {
        return rect->sizeDelta;
    }
    if (const Camera* camera = canvas.RenderCamera()) {
        // Half extents in world units become full extents at 100 pixels per unit: an
        // orthographicSize of 5 gives a height of 1000.
        return {camera->HalfWidth() * 200.0f, camera->orthographicSize * 200.0f};
    }
    const auto& platform = canvas.GetWorld().GetPlatform();
    return {static_cast<float>(platform.ScreenWidth()), static_cast<float>(platform.ScreenHeight())};
}

Canvas* RectLayout::CanvasOf(const GameObject& object)
{
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

// Each level's canvas and rectangle are looked up once: a scroll view asks
// for three rectangles a frame, each a walk up to the canvas.
RectPlacement RectLayout::ParentOf(const GameObject& object)
{
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (auto* canvas = p->GetComponent<Canvas>()) {
            return Root(canvas, RootSize(*canvas));
        }
        if (const auto* rect = p->GetComponent<RectTransform>()) {
            return Place(*p, rect, ParentOf(*p));
        }
    }
    // Without a canvas above, layout starts from an empty rectangle at 0, 0 with scale 1 and a
    // null canvas.
    return {};
}

RectPlacement RectLayout::Of(const GameObject& object)
{
    if (auto* canvas = object.GetComponent<Canvas>()) {
        return Root(canvas, RootSize(*canvas));
    }
    return Place(object, object.GetComponent<RectTransform>(), ParentOf(object));
}

RectPlacement RectLayout::Place(const GameObject& object, const RectPlacement& parent)
{
    if (auto* canvas = object.GetComponent<Canvas>()) {
        return Root(canvas, RootSize(*canvas));
    }
    return Place(object, object.GetComponent<RectTransform>(), parent);
}

RectPlacement RectLayout::Place(const GameObject& object, const RectTransform* rect, const RectPlacement& parent)
{
    if (rect == nullptr) {
        // The object's own position and scale are not applied here.
        return parent;
    }
    const Rect& p = parent.local;
    const Vec2 anchorLow{p.x + rect->anchorMin.x * p.width, p.y + rect->anchorMin.y * p.height};
    const Vec2 anchorHigh{p.x + rect->anchorMax.x * p.width, p.y + rect->anchorMax.y * p.height};
    const Vec2 span = anchorHigh - anchorLow;
    // With anchors 0 and 1 in a parent 400 wide, a sizeDelta of -20 gives 380; with equal anchors
    // the span is 0 and sizeDelta is the size.
    const Vec2 size = span + rect->sizeDelta;
    const Vec2 reference{anchorLow.x + span.x * rect->pivot.x, anchorLow.y + span.y * rect->pivot.y};
    const Vec3 anchored = object.LocalPosition();
    const Vec2 pivotInParent{reference.x + anchored.x, reference.y + anchored.y};
    const Vec3 ownScale = object.LocalScale();

    RectPlacement placed;
    placed.local = {-rect->pivot.x * size.x, -rect->pivot.y * size.y, size.x, size.y};
    // The parent's scale moves the pivot; the object's own scale acts only around it.
    placed.origin = parent.ToCanvas(pivotInParent);
    placed.scale = {parent.scale.x * ownScale.x, parent.scale.y * ownScale.y};
    placed.canvas = parent.canvas;
    return placed;
}

} // namespace engine
