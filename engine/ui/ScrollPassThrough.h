#pragma once

#include "engine/core/Input.h"

namespace engine {

class Component;
class GameObject;
class ScrollRect;

// A press on a button inside a scroll view also drives the scroll view, so
// a list scrolls under the finger wherever it lies; a press that scrolled
// clicks nothing. The scroll view is looked up at each event, never kept.
class ScrollPassThrough final {
public:
    // Screen pixels a finger may wander and still tap.
    static constexpr float TAP_SLOP = 10.0f;

    void Down(const Component& self, const PointerEvent& event);
    void Drag(const Component& self, const PointerEvent& event);
    void Up(const Component& self, const PointerEvent& event);
    // The current (or last) touch moved the scroll view instead of tapping.
    [[nodiscard]] bool Scrolled() const { return scrolled; }

    // The nearest live scroll view above the object, or nullptr.
    [[nodiscard]] static ScrollRect* EnclosingScroll(const GameObject& object);
    // The finger left the tap's reach.
    [[nodiscard]] static bool Wandered(const PointerEvent& event);

private:
    bool scrolled = false;
};

} // namespace engine
