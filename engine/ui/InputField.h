#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line text entry; typed text replaces its text and tells listeners.
class InputField final : public Behaviour<InputField> {
public:
    bool interactable = true;
    Text* textComponent = nullptr; // shows the text, when set
    Callbacks<const std::string&> onValueChanged;

    [[nodiscard]] const std::string& GetText() const { return text; }
    // Replace the text; listeners hear it when it changed.
    void SetText(std::string value);

    // A click gives the field the keyboard (see UiSystem::Focused).
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override;
    static void DeclareFields(FieldList& fields) { fields.Field("textComponent", &InputField::textComponent); }

private:
    std::string text;
};

} // namespace engine
