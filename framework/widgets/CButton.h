#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
}

namespace Vantorel {

// A button with two looks: its images, its label colour and whether it can
// be pressed follow one active/inactive state.
class CButton final : public engine::Behaviour<CButton> {
public:
    std::vector<engine::Image*> images;
    // Per image (same indices as images), the sprite for each state.
    std::vector<std::string> activeSprites;
    std::vector<std::string> inactiveSprites;
    // Label colours; both must be set (not transparent black) to be applied.
    engine::Color activeTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Color inActiveTextColor{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Button* button = nullptr;
    engine::GameObject* buttonText = nullptr;
    bool isActive = true;

    // The current state.
    [[nodiscard]] bool IsActive() const { return isActive; }
    // Set the label's text.
    void SetText(const std::string& text);
    // Switch the state: clickable, label colour and the images' sprites.
    void SetActiveSprite(bool active);

    static void DeclareFields(engine::FieldList& fields);
};

} // namespace Vantorel
