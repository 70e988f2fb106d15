#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Image;
class Toggle;
}

namespace Vantorel {

// Gives a switch its look: the image shows onSprite while the toggle is on,
// offSprite while it is off, however the value was set.
class ToggleSprite final : public engine::Behaviour<ToggleSprite> {
public:
    engine::Toggle* toggle = nullptr; // the toggle on the same object when not set
    engine::Image* image = nullptr;   // the image on the same object when not set
    std::string onSprite;
    std::string offSprite;

    // Show the sprite of the toggle's value now.
    void Refresh();

    void Awake() override;
    // Follows the value, also when it is set without telling listeners.
    void LateUpdate() override;
    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
