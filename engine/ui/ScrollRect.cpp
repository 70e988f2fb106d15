#include "engine/ui/ScrollRect.h"

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollPassThrough.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

namespace {

// Below this speed (canvas pixels per second) inertia stops.
constexpr float REST_SPEED = 1.0f;
// An elastic return this close to its end is done.
constexpr float REST_DISTANCE = 0.01f;
// How stiff the rubber is when the finger pulls past an end.
constexpr float RUBBER_STIFFNESS = 0.55f;
// How quickly the measured speed follows the finger (per second).
constexpr float VELOCITY_FOLLOW = 10.0f;
// A finger held still this long before it lets go leaves no glide.
constexpr float STILL_SECONDS = 0.1f;

float Finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

float& At(Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float At(const Vec2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

struct Span {
    float min = 0.0f;
    float size = 0.0f;
};

Span SpanOf(const Rect& r, int axis)
{
    return axis == 0 ? Span{r.x, r.width} : Span{r.y, r.height};
}

// How far the content must move on one axis to lie within the view: content
// smaller than the view rests where its pivot puts it inside the view.
float AxisCorrection(Span view, Span content, float pivotShare)
{
    if (content.size < view.size) {
        content.min -= (view.size - content.size) * pivotShare;
        content.size = view.size;
    }
    if (content.min > view.min) {
        return view.min - content.min;
    }
    if (content.min + content.size < view.min + view.size) {
        return view.min + view.size - (content.min + content.size);
    }
    return 0.0f;
}

// How far content pulled `over` past an end shows: less and less the further
// it is pulled, never as far as a whole view.
float Rubber(float over, float viewSize)
{
    if (!(viewSize > 0.0f)) {
        return 0.0f;
    }
    const float stretched = (1.0f - 1.0f / (std::abs(over) * RUBBER_STIFFNESS / viewSize + 1.0f)) * viewSize;
    return Finite(std::copysign(stretched, over));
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

void ScrollRect::DeclareFields(FieldList& fields)
{
    fields.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Enum("movementType", &ScrollRect::movementType,
              {{"Unrestricted", MovementType::Unrestricted},
               {"Elastic", MovementType::Elastic},
               {"Clamped", MovementType::Clamped}})
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

bool ScrollRect::ViewRect(Rect& view) const
{
    Rect ignored;
    return ReadBounds(view, ignored);
}

bool ScrollRect::ReadBounds(Rect& view, Rect& contentRect) const
{
    if (content == nullptr) {
        return false;
    }
    const RectTransform* viewRect = viewport != nullptr ? viewport : GetComponent<RectTransform>();
    if (viewRect == nullptr) {
        return false;
    }
    const RectPlacement viewPlaced = RectLayout::Of(viewRect->Object());
    view = viewPlaced.CanvasRect();
    // Content that lies right in the view is placed in the view's rectangle
    // without a second walk up to the canvas.
    contentRect = content->Object().Parent() == &viewRect->Object()
        ? RectLayout::Place(content->Object(), viewPlaced).CanvasRect()
        : content->CanvasRect();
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

Vec2 ScrollRect::Overflow() const
{
    Rect view;
    Rect box;
    if (!ReadBounds(view, box)) {
        return {};
    }
    return OverflowOf(view, box);
}

Vec2 ScrollRect::OverflowOf(const Rect& view, const Rect& box) const
{
    return {horizontal ? AxisCorrection(SpanOf(view, 0), SpanOf(box, 0), content->pivot.x) : 0.0f,
            vertical ? AxisCorrection(SpanOf(view, 1), SpanOf(box, 1), content->pivot.y) : 0.0f};
}

Vec2 ScrollRect::NormalizedPosition() const
{
    Rect view;
    Rect box;
    if (!ReadBounds(view, box)) {
        return {};
    }
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const Span v = SpanOf(view, axis);
        const Span c = SpanOf(box, axis);
        At(position, axis) = c.size <= v.size ? (v.min > c.min ? 1.0f : 0.0f) : (v.min - c.min) / (c.size - v.size);
    }
    return position;
}

void ScrollRect::SetNormalizedAxis(int axis, float value)
{
    Rect view;
    Rect box;
    if (!std::isfinite(value) || !ReadBounds(view, box)) {
        return;
    }
    const Span v = SpanOf(view, axis);
    const Span c = SpanOf(box, axis);
    Vec2 delta;
    At(delta, axis) = v.min - value * (c.size - v.size) - c.min;
    MoveContent(delta);
}

void ScrollRect::SetNormalizedPosition(Vec2 value)
{
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedAxis(0, value);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedAxis(1, value);
}

void ScrollRect::OnPointerDown(const PointerEvent& /*event*/)
{
    velocity = {}; // a touch stops a gliding list
    draggedThisTouch = false;
}

void ScrollRect::OnPointerDrag(const PointerEvent& event)
{
    if (!dragging) {
        // A finger that has not left the tap's reach may still tap.
        if (draggedThisTouch || !ScrollPassThrough::Wandered(event)) {
            return;
        }
        BeginDrag(event);
    }
    Drag(event);
}

void ScrollRect::OnPointerUp(const PointerEvent& event)
{
    if (dragging) {
        EndDrag(event);
    }
}

void ScrollRect::OnPointerClick(const PointerEvent& event)
{
    if (draggedThisTouch) {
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

// The content follows the finger from where the touch began, so the first
// few pixels of a drag are not lost to the tap's reach.
void ScrollRect::BeginDrag(const PointerEvent& event)
{
    dragging = true;
    draggedThisTouch = true;
    velocity = {};
    heldStill = 0.0f;
    pointerStart = PointerOnCanvas(event.pressPosition);
    contentStart = ContentOrigin();
    lastOrigin = contentStart;
    dragBegan.Invoke(event);
}

void ScrollRect::Drag(const PointerEvent& event)
{
    if (content == nullptr) {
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
    Rect view;
    if (movementType != MovementType::Unrestricted && ViewRect(view)) {
        // Past an end the content stops, or stretches ever less under the finger.
        const Vec2 over = Overflow();
        Vec2 back;
        for (int axis = 0; axis < 2; ++axis) {
            const float c = At(over, axis);
            At(back, axis) = movementType == MovementType::Clamped ? c : c - Rubber(c, SpanOf(view, axis).size);
        }
        MoveContent(back);
    }
    dragMoved.Invoke(event);
}

void ScrollRect::EndDrag(const PointerEvent& event)
{
    dragging = false;
    dragEnded.Invoke(event);
}

std::optional<Vec2> ScrollRect::Settle(float dt)
{
    Rect view;
    Rect box;
    const bool bounded = movementType != MovementType::Unrestricted && ReadBounds(view, box);
    const Vec2 over = bounded ? OverflowOf(view, box) : Vec2{};
    const std::array<bool, 2> enabled{horizontal, vertical};
    Vec2 travel;
    for (int axis = 0; axis < 2; ++axis) {
        float& speed = At(velocity, axis);
        const float correction = At(over, axis);
        float moved = 0.0f;
        if (!enabled[static_cast<std::size_t>(axis)]) {
            speed = 0.0f;
        } else if (correction != 0.0f && movementType == MovementType::Clamped) {
            moved = correction;
            speed = 0.0f;
        } else if (correction != 0.0f) {
            // Past an end the content springs back.
            moved = SpringStep(0.0f, correction, speed, elasticity, dt);
            if (std::abs(correction - moved) < REST_DISTANCE) {
                moved = correction;
                speed = 0.0f;
            }
        } else if (inertia) {
            speed *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(speed) < REST_SPEED) {
                speed = 0.0f;
            }
            moved = speed * dt;
        } else {
            speed = 0.0f;
        }
        speed = Finite(speed);
        At(travel, axis) = Finite(moved);
    }
    if (travel == Vec2{}) {
        // At rest: nothing past an end on a moving axis, so a clamp would not move it either.
        return bounded ? std::optional<Vec2>(box.Center()) : std::nullopt;
    }
    MoveContent(travel);
    if (movementType == MovementType::Clamped) {
        // A glide that reaches an end stops there, never drawn past it.
        const Vec2 past = Overflow();
        for (int axis = 0; axis < 2; ++axis) {
            if (At(past, axis) != 0.0f) {
                At(velocity, axis) = 0.0f;
            }
        }
        MoveContent(past);
    }
    return std::nullopt;
}

void ScrollRect::LateUpdate()
{
    const float dt = GetWorld().GetTime().deltaTime;
    if (content == nullptr) {
        return;
    }
    if (dragging) {
        if (inertia && dt > 0.0f) {
            const Vec2 measured = (ContentOrigin() - lastOrigin) * (1.0f / dt);
            const float follow = std::min(dt * VELOCITY_FOLLOW, 1.0f);
            velocity = velocity + (measured - velocity) * follow;
            heldStill = measured == Vec2{} ? heldStill + dt : 0.0f;
            if (heldStill >= STILL_SECONDS) {
                velocity = {};
            }
        }
    }
    const std::optional<Vec2> resting = !dragging && dt > 0.0f ? Settle(dt) : std::nullopt;
    const Vec2 now = resting ? *resting : ContentOrigin();
    if (!(now == lastOrigin)) {
        lastOrigin = now;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

} // namespace engine
