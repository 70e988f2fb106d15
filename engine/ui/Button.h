#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace engine {

// A clickable UI element: a touch that begins and ends on it calls its
// listeners, when it is interactable.
class Button final : public Behaviour<Button> {
public:
    bool interactable = true;
    Callbacks<> onClick;

    // Press it as a finger would (used by the click path).
    void Click();

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
