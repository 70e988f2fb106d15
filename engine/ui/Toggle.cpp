/*
 * Flips a stored value on a click and tells the listeners, unless passThrough, which is handed the
 * press, drag and release, reports that the touch scrolled.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::SetIsOn(bool value, bool notify)
{
    if (isOn == value) {
        return;
    }
    // Stored before the call, so listeners that ask IsOn get the new value.
    isOn = value;
    if (notify) {
        onValueChanged.Invoke(isOn);
    }
}

void Toggle::OnPointerDown(const PointerEvent& event)
{
    passThrough.Down(*this, event);
}

void Toggle::OnPointerDrag(const PointerEvent& event)
{
    passThrough.Drag(*this, event);
}

void Toggle::OnPointerUp(const PointerEvent& event)
{
    passThrough.Up(*this, event);
}

void Toggle::OnPointerClick(const PointerEvent& /*event*/)
{
    if (interactable && IsActiveAndEnabled() && !passThrough.Scrolled()) {
        SetIsOn(!isOn);
    }
}

} // namespace engine
