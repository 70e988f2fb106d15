/*
 * Passes presses, drags and releases to the scroll helper and turns clicks that did not scroll
 * into listener calls.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click()
{
    // Checked here so that direct calls obey it as pointer clicks do.
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

void Button::OnPointerDown(const PointerEvent& event)
{
    passThrough.Down(*this, event);
}

void Button::OnPointerDrag(const PointerEvent& event)
{
    passThrough.Drag(*this, event);
}

void Button::OnPointerUp(const PointerEvent& event)
{
    passThrough.Up(*this, event);
}

void Button::OnPointerClick(const PointerEvent& /*event*/)
{
    if (!passThrough.Scrolled()) {
        Click();
    }
}

} // namespace engine
