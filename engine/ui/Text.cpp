#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <string_view>

namespace engine {

// A text with line breaks is as wide as its widest line.
float Text::PreferredWidth() const
{
    auto& metrics = GetWorld().Get<TextMetrics>();
    float widest = 0.0f;
    std::string_view rest = text;
    while (true) {
        const std::size_t brk = rest.find('\n');
        widest = std::max(widest, metrics.LineWidth(rest.substr(0, brk), fontSize, bold));
        if (brk == std::string_view::npos) {
            return widest;
        }
        rest.remove_prefix(brk + 1);
    }
}

// An empty text still takes one line, as a caret would.
float Text::PreferredHeight() const
{
    const auto lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    return lines * GetWorld().Get<TextMetrics>().LineHeight(fontSize, bold);
}

} // namespace engine
