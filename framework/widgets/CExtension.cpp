/*
 * Puts strings, times and tints on UI elements, keeping no state between calls. Text set through
 * an object, a pointer or a time ends in the SetText overload for a text element, so shortened or
 * plain output is decided in one place.
 */
#include "framework/widgets/CExtension.h"

#include "framework/widgets/TimeParts.h"
#include "framework/widgets/TrimNumberText.h"

#include "engine/core/GameObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vantorel {

void CExtension::SetText(engine::GameObject& object, const std::string& value)
{
    if (auto* element = object.GetComponent<engine::Text>()) {
        SetText(*element, value);
    }
}

void CExtension::SetText(engine::GameObject* object, const std::string& value)
{
    if (object != nullptr) {
        SetText(*object, value);
    }
}

void CExtension::SetText(engine::Text& text, const std::string& value)
{
    // Looked up on each call; writing text.text directly would bypass the shortening.
    if (auto* trim = text.GetComponent<TrimNumberText>()) {
        trim->SetText(value);
    } else {
        text.text = value;
    }
}

void CExtension::SetRefusedLook(engine::Image* look, bool refused)
{
    if (look != nullptr) {
        // Overwrites the whole colour, alpha included, so another tint on the image is lost even
        // when refused is false.
        look->color = refused ? REFUSED_TINT : engine::Color::White();
    }
}

void CExtension::SetTimeText(engine::Text& text, const std::string& preFix, int time)
{
    SetText(text, preFix + MinutesSeconds(time));
}

std::string CExtension::MinutesSeconds(int time)
{
    const TimeParts parts = TimeParts::Of(time);
    return engine::format::FormatD2(parts.minutes) + ":" + engine::format::FormatD2(parts.seconds);
}

float CExtension::FullBarWidth(const engine::GameObject& fill)
{
    const engine::GameObject* bar = fill.Parent();
    const auto* track = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
    // The fill's rectangle must exist, but its current width is not read.
    return track != nullptr && fill.GetComponent<engine::RectTransform>() != nullptr ? track->Size().x : 0.0f;
}

} // namespace Vantorel
