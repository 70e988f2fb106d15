/*
 * Converts floating-point values to integers, with NaN becoming 0 and values out of range becoming
 * the nearest limit before the cast, which would otherwise be undefined. The int conversions all
 * end in SaturatingToInt, whose cast drops the fraction.
 */
#include "engine/format/Rounding.h"

#include <climits>
#include <cmath>

namespace engine::format {

int RoundHalfEven(float value)
{
    return RoundHalfEven(static_cast<double>(value));
}

int RoundHalfEven(double value)
{
    if (!std::isfinite(value)) {
        return SaturatingToInt(value);
    }
    // Exact: below 2^52 the fraction of a double is representable, above it
    // every double is whole and the fraction is 0.
    double whole = std::floor(value);
    const double fraction = value - whole;
    // At a tie only an odd floor moves up: 2.5 stays 2, 3.5 becomes 4, and -2.5 (floor -3) becomes
    // -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return SaturatingToInt(whole);
}

int TruncateToInt(float value)
{
    return SaturatingToInt(static_cast<double>(value));
}

int TruncateToInt(double value)
{
    return SaturatingToInt(value);
}

int SaturatingToInt(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483648.0) {
        return INT_MAX;
    }
    // Values between this bound and INT_MIN still fit, as the cast cuts towards zero.
    if (value <= -2147483649.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

long long SaturatingToInt64(double value)
{
    constexpr double TWO_TO_63 = 9223372036854775808.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= TWO_TO_63) {
        return LLONG_MAX;
    }
    if (value < -TWO_TO_63) {
        return LLONG_MIN;
    }
    return static_cast<long long>(value);
}

} // namespace engine::format
