#include "engine/ui/ScrollRect.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPassThrough.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Below this speed (canvas pixels per second) inertia stops.
constexpr float REST_SPEED = 1.0f;
// An elastic return this close to its end is done.
constexpr float REST_DISTANCE = 0.01f;

float Finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// The bounds the content is held in: when the content is smaller than the
// view on an axis, it rests where its pivot puts it inside the view.
struct Bounds {
    Rect view;
    Rect content;
};

// How far the content must move, per axis, to lie within the view.
Vec2 OverflowCorrection(const Bounds& b, Vec2 pivot)
{
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float pivotShare) {
        if (contentSize < viewSize) {
            contentMin -= (viewSize - contentSize) * pivotShare;
            contentSize = viewSize;
        }
        const float contentMax = contentMin + contentSize;
        const float viewMax = viewMin + viewSize;
        if (contentMin > viewMin) {
            return viewMin - contentMin;
        }
        if (contentMax < viewMax) {
            return viewMax - contentMax;
        }
        return 0.0f;
    };
    return {axis(b.view.x, b.view.width, b.content.x, b.content.width, pivot.x),
            axis(b.view.y, b.view.height, b.content.y, b.content.height, pivot.y)};
}

// A critically damped spring towards a target: smooth, never overshooting.
float SpringStep(float current, float target, float& speed, float smoothTime, float dt)
{
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (next > target)) {
        next = target; // passed the target within the step
        speed = 0.0f;
    }
    return next;
}

} // namespace

bool ScrollRect::ReadBounds(Rect& view, Rect& contentRect) const
{
    if (content == nullptr) {
        return false;
    }
    const RectTransform* viewRect = viewport != nullptr ? viewport : GetComponent<RectTransform>();
    if (viewRect == nullptr) {
        return false;
    }
    view = viewRect->CanvasRect();
    contentRect = content->CanvasRect();
    return true;
}

Vec2 ScrollRect::PointerOnCanvas(Vec2 screen) const
{
    if (const Canvas* canvas = RectLayout::CanvasOf(Object())) {
        return canvas->ScreenToCanvas(screen);
    }
    return {screen.x, -screen.y};
}

void ScrollRect::MoveContent(Vec2 canvasDelta)
{
    if (content == nullptr || (canvasDelta.x == 0.0f && canvasDelta.y == 0.0f)) {
        return;
    }
    const Vec2 scale = RectLayout::ParentOf(content->Object()).scale;
    Vec3 local = content->Object().LocalPosition();
    local.x += scale.x != 0.0f ? Finite(canvasDelta.x / scale.x) : 0.0f;
    local.y += scale.y != 0.0f ? Finite(canvasDelta.y / scale.y) : 0.0f;
    content->Object().SetLocalPosition(local);
}

Vec2 ScrollRect::ContentOrigin() const
{
    return content != nullptr ? content->CanvasRect().Center() : Vec2{};
}

Vec2 ScrollRect::NormalizedPosition() const
{
    Rect view;
    Rect box;
    if (!ReadBounds(view, box)) {
        return {};
    }
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        if (contentSize <= viewSize) {
            return viewMin > contentMin ? 1.0f : 0.0f;
        }
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(view.x, view.width, box.x, box.width), axis(view.y, view.height, box.y, box.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 value)
{
    Rect view;
    Rect box;
    if (!ReadBounds(view, box)) {
        return;
    }
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float wanted) {
        const float newMin = viewMin - Finite(wanted) * (contentSize - viewSize);
        return newMin - contentMin;
    };
    MoveContent({axis(view.x, view.width, box.x, box.width, value.x),
                 axis(view.y, view.height, box.y, box.height, value.y)});
}

void ScrollRect::OnPointerDown(const PointerEvent& /*event*/)
{
    velocity = {};
    draggedThisTouch = false;
}

void ScrollRect::OnPointerClick(const PointerEvent& event)
{
    if (draggedThisTouch && ScrollPassThrough::Wandered(event)) {
        return;
    }
    auto* ui = GetWorld().TryGet<UiSystem>();
    GameObject* hit = ui != nullptr ? ui->HitElement(event.position) : nullptr;
    if (hit == nullptr || !hit->IsDescendantOf(Object())) {
        return;
    }
    // From the tapped element up to (not including) the scroll view itself.
    std::vector<GameObject*> path;
    for (GameObject* o = hit; o != nullptr && o != &Object(); o = o->Parent()) {
        path.push_back(o);
    }
    for (GameObject* o : path) {
        std::vector<Component*> listeners;
        for (const auto& c : o->Components()) {
            if (c->IsActiveAndEnabled()) {
                listeners.push_back(c.get());
            }
        }
        for (Component* c : listeners) {
            c->OnPointerClick(event);
        }
    }
}

void ScrollRect::OnPointerDrag(const PointerEvent& event)
{
    if (!dragging) {
        OnBeginDrag(event);
    }
    OnDrag(event);
}

void ScrollRect::OnPointerUp(const PointerEvent& event)
{
    if (dragging) {
        OnEndDrag(event);
    }
}

// The content follows the finger from where the touch began.
void ScrollRect::OnBeginDrag(const PointerEvent& event)
{
    dragging = true;
    draggedThisTouch = true;
    velocity = {};
    pointerStart = PointerOnCanvas(event.pressPosition);
    contentStart = ContentOrigin();
    lastOrigin = contentStart;
}

void ScrollRect::OnDrag(const PointerEvent& event)
{
    if (!dragging || content == nullptr) {
        return;
    }
    Vec2 delta = PointerOnCanvas(event.position) - pointerStart;
    if (!horizontal) {
        delta.x = 0.0f;
    }
    if (!vertical) {
        delta.y = 0.0f;
    }
    MoveContent(contentStart + delta - ContentOrigin());
    // The finger cannot pull the content past its ends.
    Rect view;
    Rect box;
    if (ReadBounds(view, box)) {
        const Vec2 correction = OverflowCorrection({view, box}, content->pivot);
        MoveContent({horizontal ? correction.x : 0.0f, vertical ? correction.y : 0.0f});
    }
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/)
{
    dragging = false;
}

void ScrollRect::LateUpdate()
{
    const float dt = GetWorld().GetTime().deltaTime;
    if (content == nullptr) {
        return;
    }
    const Vec2 origin = ContentOrigin();
    if (dragging) {
        if (inertia && dt > 0.0f) {
            const Vec2 measured = (origin - lastOrigin) * (1.0f / dt);
            const float blend = std::min(dt * 10.0f, 1.0f);
            velocity = velocity + (measured - velocity) * blend;
        }
    } else if (dt > 0.0f) {
        Rect view;
        Rect box;
        const Vec2 correction = ReadBounds(view, box) ? OverflowCorrection({view, box}, content->pivot) : Vec2{};
        // Past an end the content springs back; inside, it glides and slows.
        auto settle = [this, dt](bool enabled, float correction, float& speed) {
            float travelled = 0.0f;
            if (!enabled) {
                speed = 0.0f;
            } else if (correction != 0.0f) {
                travelled = SpringStep(0.0f, correction, speed, elasticity, dt);
                if (std::abs(correction - travelled) < REST_DISTANCE) {
                    travelled = correction;
                    speed = 0.0f;
                }
            } else if (inertia) {
                speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
                if (std::abs(speed) < REST_SPEED) {
                    speed = 0.0f;
                }
                travelled = speed * dt;
            } else {
                speed = 0.0f;
            }
            speed = Finite(speed);
            return Finite(travelled);
        };
        MoveContent({settle(horizontal, correction.x, velocity.x), settle(vertical, correction.y, velocity.y)});
    }
    const Vec2 now = ContentOrigin();
    if (!(now == lastOrigin)) {
        lastOrigin = now;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace engine
