/*
 * Passes a press on one component on to the scroll view around it. Down clears the flag, so it
 * must come first in each touch. Drag sets it once the pointer leaves the tap's reach, and Up
 * forwards the release only if it is set.
 */
#include "engine/ui/ScrollPassThrough.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

ScrollRect* ScrollPassThrough::EnclosingScroll(const GameObject& object)
{
    // The search starts at the parent and passes over a disabled scroll view to one further up.
    for (const GameObject* p = object.Parent(); p != nullptr; p = p->Parent()) {
        if (auto* scroll = p->GetComponent<ScrollRect>(); scroll != nullptr && scroll->IsActiveAndEnabled()) {
            return scroll;
        }
    }
    return nullptr;
}

bool ScrollPassThrough::Wandered(const PointerEvent& event)
{
    return (event.position - event.pressPosition).Length() > TAP_SLOP;
}

void ScrollPassThrough::Down(const Component& self, const PointerEvent& event)
{
    scrolled = false;
    if (auto* scroll = EnclosingScroll(self.Object())) {
        scroll->OnPointerDown(event); // a touch stops a gliding list
    }
}

void ScrollPassThrough::Drag(const Component& self, const PointerEvent& event)
{
    auto* scroll = EnclosingScroll(self.Object());
    // Once scrolling, a finger back near its start still drags.
    if (scroll == nullptr || (!scrolled && !Wandered(event))) {
        return;
    }
    scrolled = true;
    scroll->OnPointerDrag(event);
}

void ScrollPassThrough::Up(const Component& self, const PointerEvent& event)
{
    if (!scrolled) {
        return;
    }
    if (auto* scroll = EnclosingScroll(self.Object())) {
        scroll->OnPointerUp(event);
    }
}

} // namespace engine
