/*
 * Finds which UI element lies under a screen point and keeps the state the UI shares: the tracked
 * canvases and the focused input field. Raycast takes the topmost hit from TopmostHit and climbs
 * to the control that owns it; HitElement stops at the hit itself. Both start from Canvases, which
 * filters and sorts the tracked list afresh. The system holds plain pointers, so Untrack and
 * ObjectDestroyed must run before what they point to is gone.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTree.h"

#include <algorithm>

namespace engine {

namespace {

template <class T>
bool Live(const GameObject& object)
{
    const T* c = object.GetComponent<T>();
    return c != nullptr && c->IsActiveAndEnabled();
}

// Buttons, toggles, fields and scroll views take the touches of everything on them.
bool Interactive(const GameObject& object)
{
    return Live<Button>(object) || Live<Toggle>(object) || Live<InputField>(object) || Live<ScrollRect>(object);
}

// An image or text counts when its own raycastTarget is set. A control needs neither, so its bare
// rectangle can be hit.
bool RaycastTarget(const GameObject& object)
{
    if (object.GetComponent<RectTransform>() == nullptr) {
        return false;
    }
    const auto* image = object.GetComponent<Image>();
    if (image != nullptr && image->raycastTarget && image->IsActiveAndEnabled()) {
        return true;
    }
    const auto* text = object.GetComponent<Text>();
    if (text != nullptr && text->raycastTarget && text->IsActiveAndEnabled()) {
        return true;
    }
    return Interactive(object);
}

struct Hit {
    GameObject* element = nullptr;
    const Canvas* canvas = nullptr;
};

Hit TopmostHit(const std::vector<Canvas*>& canvases, Vec2 screen)
{
    // Kept between touches: a walk then allocates nothing (the engine runs on one thread).
    static auto& nodes = *new std::vector<UiNode>;
    // Canvases come sorted bottom to top and nodes are searched last to first, so the first match
    // is the topmost. The point is converted anew for each canvas, as each has its own mapping
    // from the screen.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        const Vec2 point = (*c)->ScreenToCanvas(screen);
        UiTree::Walk(**c, nodes);
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (n->Shows(point) && RaycastTarget(*n->object)) {
                return {n->object, *c};
            }
        }
    }
    return {};
}

} // namespace

UiSystem::UiSystem(World& world_) : world(world_)
{
    world.GetInput().AddRaycaster(*this, 0);
}

UiSystem::~UiSystem()
{
    // The constructor registered this object with the input, so it must be withdrawn before it
    // dies.
    world.GetInput().RemoveRaycaster(*this);
}

void UiSystem::Track(Canvas& canvas)
{
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) {
        canvases.push_back(&canvas);
    }
}

void UiSystem::Untrack(const Canvas& canvas)
{
    std::erase(canvases, &canvas);
}

// Tracked as A, B, C with orders 1, 0, 1, they come out as B, A, C, so a hit search tries C first.
std::vector<Canvas*> UiSystem::Canvases() const
{
    std::vector<Canvas*> live;
    for (auto* canvas : canvases) {
        if (canvas->IsActiveAndEnabled()) {
            live.push_back(canvas);
        }
    }
    // Equal orders keep creation order: later canvases draw on top.
    std::stable_sort(live.begin(), live.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return live;
}

GameObject* UiSystem::HitElement(Vec2 screenPosition) const
{
    return TopmostHit(Canvases(), screenPosition).element;
}

GameObject* UiSystem::Raycast(Vec2 screenPosition)
{
    const Hit hit = TopmostHit(Canvases(), screenPosition);
    if (hit.element == nullptr) {
        return nullptr;
    }
    // A label inside a button yields the button, the nearest control at or above the hit. The
    // canvas's own object is still tested before the climb stops; with no control on the way, the
    // hit element itself is returned.
    for (GameObject* o = hit.element; o != nullptr; o = o->Parent()) {
        if (Interactive(*o)) {
            return o;
        }
        if (o == &hit.canvas->Object()) {
            break;
        }
    }
    return hit.element;
}

bool UiSystem::ScreenCenterOf(const RectTransform& element, Vec2& screenPoint) const
{
    const RectPlacement placed = RectLayout::Of(element.Object());
    // Without a canvas there is no mapping to the screen, and screenPoint is left as it was.
    if (placed.canvas == nullptr) {
        return false;
    }
    screenPoint = placed.canvas->CanvasToScreen(placed.CanvasRect().Center());
    return true;
}

void UiSystem::TypeText(std::string_view utf8)
{
    if (focused != nullptr) {
        focused->Type(utf8);
    }
}

void UiSystem::EraseBack()
{
    if (focused != nullptr) {
        focused->Backspace();
    }
}

void UiSystem::ObjectDestroyed(GameObject& object)
{
    // Compares the owning object, so one test serves every kind of component. It reads through the
    // stored pointer, so the object's components must still be alive during this call.
    auto owned = [&object](const Component* c) { return c != nullptr && &c->Object() == &object; };
    if (owned(focused)) {
        focused = nullptr;
    }
    // Only objects with these components can be referenced; most are skipped.
    if (object.GetComponent<Camera>() != nullptr) {
        for (auto* canvas : canvases) {
            if (owned(canvas->camera)) {
                canvas->camera = nullptr;
            }
        }
    }
    if (object.GetComponent<RectTransform>() != nullptr) {
        for (auto* scroll : world.FindComponents<ScrollRect>(true)) {
            if (owned(scroll->content)) {
                scroll->content = nullptr;
            }
            if (owned(scroll->viewport)) {
                scroll->viewport = nullptr;
            }
        }
    }
    if (object.GetComponent<Text>() != nullptr || object.GetComponent<Image>() != nullptr) {
        for (auto* field : world.FindComponents<InputField>(true)) {
            if (owned(field->textComponent)) {
                field->textComponent = nullptr;
            }
            if (owned(field->caret)) {
                field->caret = nullptr;
            }
        }
    }
}

} // namespace engine
