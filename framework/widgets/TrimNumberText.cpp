#include "framework/widgets/TrimNumberText.h"

#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace Vantorel {

namespace {

struct Scale final {
    float divisor;
    const char* suffix;
};

// Tested on the unscaled value, largest first: 999999 is 1000.0K, not 1.0M.
constexpr Scale SCALES[] = {{1000000000.0f, "B"}, {1000000.0f, "M"}, {1000.0f, "K"}};

std::string_view TrimSpace(std::string_view text)
{
    constexpr std::string_view SPACE = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(SPACE);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(SPACE) - first + 1);
}

} // namespace

void TrimNumberText::SetText(const std::string& value)
{
    if (auto* element = GetComponent<engine::Text>()) {
        // Only the shortened form is stored, so GetText cannot give back the full number.
        element->text = Trim(value);
    }
}

std::string TrimNumberText::GetText() const
{
    const auto* element = GetComponent<engine::Text>();
    return element != nullptr ? element->text : std::string();
}

std::string TrimNumberText::Trim(std::string_view value)
{
    const auto number = engine::format::ParseFloat(TrimSpace(value));
    if (!number || !std::isfinite(*number)) {
        return std::string(value);
    }
    for (const Scale& scale : SCALES) {
        if (*number >= scale.divisor) {
            // The quotient is a float, as the balance is. Read as text it has
            // seven digits, and those are rounded: 4950 / 1000 is 4.9499998,
            // which shows 4.950000 and so "5.0K".
            const float shortened = *number / scale.divisor;
            return engine::format::FormatOneDecimalOfGeneral(shortened, 7) + scale.suffix;
        }
    }
    return std::string(value);
}

} // namespace Vantorel
