#pragma once

namespace engine::format {

// Nearest int, halves to the even neighbour; saturates like SaturatingToInt.
[[nodiscard]] int RoundHalfEven(float value);
[[nodiscard]] int RoundHalfEven(double value);

// Toward zero; saturates like SaturatingToInt.
[[nodiscard]] int TruncateToInt(float value);
[[nodiscard]] int TruncateToInt(double value);

// Toward zero; NaN gives 0, values beyond the int range give INT_MIN / INT_MAX.
[[nodiscard]] int SaturatingToInt(double value);

// Toward zero; NaN gives 0, values beyond the range give LLONG_MIN / LLONG_MAX.
[[nodiscard]] long long SaturatingToInt64(double value);

} // namespace engine::format
