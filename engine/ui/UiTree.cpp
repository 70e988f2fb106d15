/*
 * Flattens a canvas into a list by a depth-first walk in which each child is placed from its
 * parent's placement and noted with the clip gathered above it. Walk empties the caller's list and
 * starts a Walker at the canvas's own object; Visit appends to the list and recurses. An inactive
 * object ends the walk for its whole subtree.
 */
#include "engine/ui/UiTree.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b)
{
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Without overlap the size is held at zero: spans 0 to 10 and 20 to 30 give left 20, right 10,
    // width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

struct Walker {
    std::vector<UiNode>& nodes;
    std::vector<const GameObject*> viewports;

    void Visit(GameObject& object, const RectPlacement& parent, bool clipped, Rect clip, bool isRoot)
    {
        if (!object.ActiveInHierarchy() || (!isRoot && object.GetComponent<Canvas>() != nullptr)) {
            return;
        }
        const RectPlacement placed = isRoot ? RectLayout::Of(object)
                                            : RectLayout::Place(object, object.GetComponent<RectTransform>(), parent);
        const Rect rect = placed.CanvasRect();
        nodes.push_back({&object, rect, clipped, clip});
        if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
            // Noted before the children are visited, so the viewport is recognised when the walk
            // reaches it further down.
            viewports.push_back(scroll->viewport != nullptr ? &scroll->viewport->Object() : &object);
        }
        // A scroll view's viewport and a mask hide what lies outside them.
        const auto* mask = object.GetComponent<RectMask>();
        if ((mask != nullptr && mask->IsActiveAndEnabled())
            || std::find(viewports.begin(), viewports.end(), &object) != viewports.end()) {
            // The node was added before this, so a viewport or mask is itself cut by outer clips
            // alone; its children get the narrowed clip.
            clip = clipped ? Intersect(clip, rect) : rect;
            clipped = true;
        }
        for (std::size_t i = 0; i < object.Children().size(); ++i) {
            Visit(*object.Children()[i], placed, clipped, clip, false);
        }
    }
};

} // namespace

std::vector<UiNode> UiTree::Walk(const Canvas& canvas)
{
    std::vector<UiNode> nodes;
    Walk(canvas, nodes);
    return nodes;
}

void UiTree::Walk(const Canvas& canvas, std::vector<UiNode>& nodes)
{
    nodes.clear();
    Walker walker{nodes, {}};
    walker.Visit(canvas.Object(), {}, false, {}, true);
}

} // namespace engine
