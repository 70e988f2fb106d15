#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/ui/ScrollPassThrough.h"

namespace engine {

// An on/off UI element; a click flips it and tells its listeners.
class Toggle final : public Behaviour<Toggle> {
public:
    bool interactable = true;
    Callbacks<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return isOn; }
    // Set the value; listeners hear a change unless told not to.
    void SetIsOn(bool value, bool notify = true);

    // Inside a scroll view, a press that is dragged scrolls it instead.
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    static void DeclareFields(FieldList& fields)
    {
        fields.Field("interactable", &Toggle::interactable)
            .Field("isOn", &Toggle::isOn)
            .Field("onValueChanged", &Toggle::onValueChanged);
    }

private:
    bool isOn = false;
    ScrollPassThrough passThrough;
};

} // namespace engine
