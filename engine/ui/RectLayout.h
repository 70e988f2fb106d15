#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;

// Where a UI element sits: its rectangle around its own pivot before any
// scale, and the map from that space into its canvas's space.
struct RectPlacement final {
    Rect local;               // relative to the element's pivot, unscaled
    Vec2 origin;              // the pivot in canvas pixels
    Vec2 scale{1.0f, 1.0f};   // the scales of the element and its ancestors
    Canvas* canvas = nullptr; // the canvas the element is on, or nullptr

    // The rectangle in canvas pixels (normalised when a scale is negative).
    [[nodiscard]] Rect CanvasRect() const;
    // A pivot-relative point to canvas pixels and back.
    [[nodiscard]] Vec2 ToCanvas(Vec2 localPoint) const;
    [[nodiscard]] Vec2 ToLocal(Vec2 canvasPoint) const;
};

// Resolves RectTransforms against their parents up to the nearest Canvas.
// An object on the way without a RectTransform passes its parent's
// rectangle through unchanged.
class RectLayout final {
public:
    // The placement of an object's rectangle (a canvas object: its own root rectangle).
    [[nodiscard]] static RectPlacement Of(const GameObject& object);
    // The placement of the rectangle the object is laid out in.
    [[nodiscard]] static RectPlacement ParentOf(const GameObject& object);
    // One step down: the object's placement inside its parent's.
    [[nodiscard]] static RectPlacement Place(const GameObject& object, const RectPlacement& parent);
    // The same step for an object known to be no canvas, with its RectTransform (or nullptr).
    [[nodiscard]] static RectPlacement Place(const GameObject& object, const RectTransform* rect, const RectPlacement& parent);
    // The canvas an object is drawn on: its own or the nearest ancestor's.
    [[nodiscard]] static Canvas* CanvasOf(const GameObject& object);
    // A canvas's root size: its RectTransform's sizeDelta, else the camera's view.
    [[nodiscard]] static Vec2 RootSize(const Canvas& canvas);
};

} // namespace engine
