#pragma once

#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace Vantorel {

// Shortens the number shown by the text element on its own object with K, M
// and B ("12345678" shows "12.3M"); any other text is shown as set. Texts
// reach it through CExtension::SetText or SetText here.
class TrimNumberText final : public engine::Behaviour<TrimNumberText> {
public:
    // Show the value, shortened when it is a number of 1000 or more.
    void SetText(const std::string& value);
    // The text shown now.
    [[nodiscard]] std::string GetText() const;

    // The shortened form: the quotient's seven significant digits rounded
    // to one decimal, midpoints away from zero, with a point whatever the
    // machine's locale, and the suffix; texts that are no
    // number, numbers below 1000 (negative ones too) and non-finite values
    // come back as given.
    [[nodiscard]] static std::string Trim(std::string_view value);
};

} // namespace Vantorel
