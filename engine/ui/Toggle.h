#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace engine {

// An on/off UI element; a click flips it and tells its listeners.
class Toggle final : public Behaviour<Toggle> {
public:
    bool interactable = true;
    Callbacks<bool> onValueChanged;

    [[nodiscard]] bool IsOn() const { return isOn; }
    // Set the value; listeners hear a change unless told not to.
    void SetIsOn(bool value, bool notify = true);

    void OnPointerClick(const PointerEvent& event) override;

private:
    bool isOn = false;
};

} // namespace engine
