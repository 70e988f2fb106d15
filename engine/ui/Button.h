#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/ui/ScrollPassThrough.h"

namespace engine {

// A clickable UI element: a touch that begins and ends on it calls its
// listeners, when it is interactable.
class Button final : public Behaviour<Button> {
public:
    bool interactable = true;
    Callbacks<> onClick;

    // Press it as a finger would (used by the click path).
    void Click();

    // Inside a scroll view, a press that is dragged scrolls it instead.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick).Operation("Click", &Button::Click);
    }

private:
    ScrollPassThrough passThrough;
};

} // namespace engine
