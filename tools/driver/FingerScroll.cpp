#include "tools/driver/FingerScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPassThrough.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skyfleet {

namespace {

// Drags a finger makes at most to bring one element into view.
constexpr int MAX_DRAGS = 16;
// Frames to wait at most for the content to come to rest.
constexpr int MAX_SETTLE_FRAMES = 600;
// Canvas pixels an element may stick out of the view and still count as inside.
constexpr float INSIDE_SLACK = 0.5f;
// One drag moves the content by at most this share of the view.
constexpr float DRAG_REACH = 0.8f;

float& At(engine::Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// How far the content must move along one axis so that the element lies in
// the view; an element larger than the view is centred.
float Needed(float viewMin, float viewSize, float min, float size)
{
    if (size > viewSize) {
        return (viewMin + viewSize * 0.5f) - (min + size * 0.5f);
    }
    if (min < viewMin - INSIDE_SLACK) {
        return viewMin - min;
    }
    if (min + size > viewMin + viewSize + INSIDE_SLACK) {
        return viewMin + viewSize - (min + size);
    }
    return 0.0f;
}

} // namespace

FingerScroll::FingerScroll(engine::World& world_, Frames frames_) : world(world_), frames(std::move(frames_)) {}

bool FingerScroll::Swipe(const engine::ScrollRect& scroll, engine::Vec2 delta, int holdFrames)
{
    const engine::Canvas* canvas = engine::RectLayout::CanvasOf(scroll.Object());
    engine::Rect view;
    if (canvas == nullptr || !scroll.ViewRect(view)) {
        return false;
    }
    auto& input = world.GetInput();
    const engine::Vec2 from = canvas->CanvasToScreen(view.Center());
    input.PointerDown(from);
    frames(1);
    for (int i = 1; i <= MOVE_FRAMES; ++i) {
        input.PointerMove(from + delta * (static_cast<float>(i) / MOVE_FRAMES));
        frames(1);
    }
    frames(std::max(holdFrames, 0));
    input.PointerUp(from + delta);
    frames(1);
    return true;
}

bool FingerScroll::DragCanvas(const engine::ScrollRect& scroll, engine::Vec2 from, engine::Vec2 to)
{
    const engine::Canvas* canvas = engine::RectLayout::CanvasOf(scroll.Object());
    if (canvas == nullptr) {
        return false;
    }
    auto& input = world.GetInput();
    const engine::Vec2 start = canvas->CanvasToScreen(from);
    const engine::Vec2 end = canvas->CanvasToScreen(to);
    const engine::Vec2 way = end - start;
    const float length = way.Length();
    // A short move first overshoots, so that it leaves the tap's reach and drags.
    const float reach = engine::ScrollPassThrough::TAP_SLOP * 2.0f;
    const engine::Vec2 past = length < reach ? end + way * ((reach - length) / std::max(length, 1e-3f)) : end;
    input.PointerDown(start);
    frames(1);
    for (int i = 1; i <= MOVE_FRAMES; ++i) {
        input.PointerMove(start + (past - start) * (static_cast<float>(i) / MOVE_FRAMES));
        frames(1);
    }
    input.PointerMove(end);
    frames(STILL_FRAMES);
    input.PointerUp(end);
    frames(1);
    return true;
}

void FingerScroll::Settle(const engine::ScrollRect& scroll)
{
    int still = 0;
    for (int i = 0; i < MAX_SETTLE_FRAMES && still < 2 && scroll.content != nullptr; ++i) {
        const engine::Vec3 before = scroll.content->Object().LocalPosition();
        frames(1);
        still = scroll.content != nullptr && scroll.content->Object().LocalPosition() == before ? still + 1 : 0;
    }
}

bool FingerScroll::BringIntoView(const engine::RectTransform& element)
{
    engine::ScrollRect* scroll = engine::ScrollPassThrough::EnclosingScroll(element.Object());
    if (scroll == nullptr) {
        return false;
    }
    for (int drag = 0; drag < MAX_DRAGS; ++drag) {
        engine::Rect view;
        if (!scroll->ViewRect(view) || !element.Object().ActiveInHierarchy()) {
            return false;
        }
        const engine::Rect box = element.CanvasRect();
        engine::Vec2 move{scroll->horizontal ? Needed(view.x, view.width, box.x, box.width) : 0.0f,
                          scroll->vertical ? Needed(view.y, view.height, box.y, box.height) : 0.0f};
        if (move == engine::Vec2{}) {
            return true;
        }
        for (int axis = 0; axis < 2; ++axis) {
            const float limit = (axis == 0 ? view.width : view.height) * DRAG_REACH;
            At(move, axis) = std::clamp(At(move, axis), -limit, limit);
        }
        // From the centre, half a reach each way: the finger stays on the view.
        const engine::Vec2 centre = view.Center();
        if (!DragCanvas(*scroll, centre - move * 0.5f, centre + move * 0.5f)) {
            return false;
        }
        Settle(*scroll);
    }
    return false;
}

} // namespace skyfleet
