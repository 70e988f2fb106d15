/*
 * Switches a button between an active and an inactive state and sets its label. SetActiveSprite
 * applies the state to clickability, label colour and sprites in one call, skipping parts that are
 * not bound.
 */
#include "framework/widgets/CButton.h"

#include "framework/widgets/CExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantorel {

namespace {

// Marks a text colour as not authored, so fully transparent black cannot serve as a real label
// colour.
constexpr engine::Color UNSET{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void CButton::SetText(const std::string& text)
{
    CExtension::SetText(buttonText, text);
}

void CButton::SetActiveSprite(bool active)
{
    isActive = active;
    if (button != nullptr) {
        button->interactable = active;
    }
    // Both colours are required, because with only one the label could take it on and have no
    // colour to return to.
    if (buttonText != nullptr && activeTextColor != UNSET && inActiveTextColor != UNSET) {
        if (auto* label = buttonText->GetComponent<engine::Text>()) {
            label->color = active ? activeTextColor : inActiveTextColor;
        }
    }
    // Images and sprites pair up by index, so a null image still uses up its sprite and later
    // pairs do not shift.
    const auto& sprites = active ? activeSprites : inactiveSprites;
    // An image without a sprite for the state keeps the one it shows.
    for (std::size_t i = 0; i < images.size() && i < sprites.size(); ++i) {
        if (images[i] != nullptr) {
            images[i]->sprite = sprites[i];
        }
    }
}

void CButton::DeclareFields(engine::FieldList& fields)
{
    fields.Field("images", &CButton::images)
        .Sprite("activeSprites", &CButton::activeSprites)
        .Sprite("inactiveSprites", &CButton::inactiveSprites)
        .Field("activeTextColor", &CButton::activeTextColor)
        .Field("inActiveTextColor", &CButton::inActiveTextColor)
        .Field("button", &CButton::button)
        .Field("buttonText", &CButton::buttonText)
        .Field("isActive", &CButton::isActive);
}

} // namespace Vantorel
