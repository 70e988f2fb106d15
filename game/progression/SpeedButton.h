#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}

namespace Vantorel {

// The home-screen boost button: its icon while no boost runs, the time left
// (MM:SS) while one does. The runway switches it when the boost starts or ends.
class SpeedButton final : public engine::Behaviour<SpeedButton> {
public:
    engine::GameObject* speedIcon = nullptr;
    engine::Text* speedTimeTxt = nullptr;
    bool showTime = false;

    // The icon (false) or the time left (true).
    void UpdateButtonState(bool showTime);
    // While the time is shown, it follows the clock.
    void UpdateTime();

    void FixedUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
