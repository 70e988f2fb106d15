#pragma once

#include "engine/ui/RectLayout.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;

// One object of a canvas's tree as it is drawn: where it is, and the clip of
// the scroll views and masks it sits in.
struct UiNode final {
    GameObject* object = nullptr;
    Rect rect;            // canvas pixels
    bool clipped = false; // inside a scroll view's viewport or a mask
    Rect clip;            // canvas pixels, when clipped
    // The point is on the object and not clipped away.
    [[nodiscard]] bool Shows(Vec2 canvasPoint) const
    {
        return rect.Contains(canvasPoint) && (!clipped || clip.Contains(canvasPoint));
    }
};

// Walks a canvas's active objects in drawing order: a parent before its
// children, siblings in order. A nested canvas is left to its own walk.
class UiTree final {
public:
    // The canvas's nodes, back to front.
    [[nodiscard]] static std::vector<UiNode> Walk(const Canvas& canvas);
    // The same into a list kept by the caller, so that a walk per touch allocates nothing.
    static void Walk(const Canvas& canvas, std::vector<UiNode>& nodes);
};

} // namespace engine
