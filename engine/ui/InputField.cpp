#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void InputField::SetText(std::string value)
{
    const bool changed = value != text;
    text = std::move(value);
    if (textComponent != nullptr) {
        textComponent->text = text;
    }
    if (changed) {
        onValueChanged.Invoke(text);
    }
}

void InputField::OnPointerClick(const PointerEvent& /*event*/)
{
    if (interactable && IsActiveAndEnabled()) {
        GetWorld().Get<UiSystem>().SetFocus(this);
    }
}

void InputField::OnDisable()
{
    if (auto* ui = GetWorld().TryGet<UiSystem>(); ui != nullptr && ui->Focused() == this) {
        ui->SetFocus(nullptr);
    }
}

} // namespace engine
