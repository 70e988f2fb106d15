/*
 * Checks the conversions from floating point to integers: rounding with halves to even, and
 * truncation toward zero. Results outside the integer range stop at its nearest end, and NaN
 * becomes 0.
 */
#include "engine/format/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using namespace engine::format;

TEST(Rounding, HalvesGoToTheEvenNeighbourAndEverythingSaturates)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 0.49999999999999994 is the double just below 0.5; adding 0.5 and cutting off the fraction
    // would wrongly give 1.
    const struct {
        double value;
        int halfEven;
        int truncated;
    } cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 1},
        {2.5, 2, 2},
        {-2.5, -2, -2},
        {-0.5, 0, 0},
        {-1.5, -2, -1},
        {2.4999999999999996, 2, 2},
        {0.49999999999999994, 0, 0},
        {-7.9, -8, -7},
        {2147483647.4, INT_MAX, INT_MAX},
        {2147483647.5, INT_MAX, INT_MAX},
        {-2147483648.5, INT_MIN, INT_MIN},
        {-2147483648.9, INT_MIN, INT_MIN},
        {1e20, INT_MAX, INT_MAX},
        {-1e20, INT_MIN, INT_MIN},
        {inf, INT_MAX, INT_MAX},
        {-inf, INT_MIN, INT_MIN},
        {std::nan(""), 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.halfEven) << c.value;
        EXPECT_EQ(TruncateToInt(c.value), c.truncated) << c.value;
        EXPECT_EQ(SaturatingToInt(c.value), c.truncated) << c.value;
        const auto single = static_cast<float>(c.value);
        // The float versions are tried only where narrowing keeps the value; 2147483647.4 would
        // turn into 2147483648. NaN never equals itself and needs its own condition.
        if (static_cast<double>(single) == c.value || std::isnan(c.value)) {
            EXPECT_EQ(RoundHalfEven(single), c.halfEven) << c.value;
            EXPECT_EQ(TruncateToInt(single), c.truncated) << c.value;
        }
    }
    // 1e20 is not exact as a float and was skipped above, so finite float overflow is covered
    // here.
    EXPECT_EQ(RoundHalfEven(1e10f), INT_MAX);
    EXPECT_EQ(TruncateToInt(-3e9f), INT_MIN);
}

TEST(Rounding, WideConversionSaturates)
{
    // 9.2233720368547758e18 is 2^63, one above the largest result, while its negative is exactly
    // the smallest.
    const struct {
        double value;
        long long expected;
    } cases[] = {{-2.9, -2}, {4e15 + 0.5, 4000000000000000LL}, {9.2233720368547758e18, LLONG_MAX},
        {-9.2233720368547758e18, LLONG_MIN}, {1e300, LLONG_MAX}, {-1e300, LLONG_MIN}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaturatingToInt64(c.value), c.expected) << c.value;
    }
}

} // namespace
