#pragma once

#include <optional>
#include <string_view>

namespace engine::format {

// Locale-independent readers of whole texts: an optional leading '+' or '-',
// no spaces, nothing after the number; overflow gives nullopt.

// Decimal digits only ("-12", "+7").
[[nodiscard]] std::optional<int> ParseInt(std::string_view text);
[[nodiscard]] std::optional<long long> ParseInt64(std::string_view text);

// Decimals with an optional exponent ("5000", "-0.5", "1.234568E+07"), and the
// texts the formatters write for specials: "NaN", "Infinity", "-Infinity".
// A value too small for the type reads as a (signed) zero.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text);
[[nodiscard]] std::optional<double> ParseDouble(std::string_view text);

} // namespace engine::format
