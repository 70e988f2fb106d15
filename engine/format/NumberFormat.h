#pragma once

#include <string>

namespace engine::format {

// General format with at most significantDigits significant digits (1..100):
// plain digits while the decimal exponent is in [-4, significantDigits),
// otherwise d.dddE+XX; trailing zeros dropped; the last kept digit rounded
// half away from zero on the exact value; "NaN", "Infinity", "-Infinity".
[[nodiscard]] std::string FormatGeneral(double value, int significantDigits = 7);

// Shortest general text of 7, 8 or 9 digits that parses back to the same float.
[[nodiscard]] std::string FormatFloatShortest(float value);

// Shortest text that parses back to the same double, in the general style
// (exponent form from 1E+15 on and from 1E-05 down).
[[nodiscard]] std::string FormatDoubleRoundTrip(double value);

// At least two digits, sign before the padding: 5 → "05", -5 → "-05", 123 → "123".
[[nodiscard]] std::string FormatD2(int value);

// Exactly one decimal, midpoints away from zero: 0.25 → "0.3", 2 → "2.0".
// A value that rounds to zero prints "0.0" whatever its sign.
[[nodiscard]] std::string FormatOneDecimal(double value);

// Exactly one decimal of the value as the general format writes it with
// significantDigits (1..100) digits: rounded at that digit first, then at the
// tenths, both half away from zero. The float 4.95f (4.9499998...) has seven
// digits 4.950000 and gives "5.0" where FormatOneDecimal gives "4.9".
[[nodiscard]] std::string FormatOneDecimalOfGeneral(double value, int significantDigits = 7);

} // namespace engine::format
