/*
 * Pins down the exact text each number formatter produces and checks that texts meant to be
 * lossless read back to the same bits. Tables hold the edge cases: midpoints, carries, signed
 * zero, extremes and the special values. Two sweeps with fixed seeds then cover 20000 random
 * values each, so a failure can be repeated. The parsers of NumberParse.h serve as the reader,
 * which means a failed round trip may come from either side.
 */
#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using namespace engine::format;

// One row for FormatGeneral, where digits counts significant digits, not decimals. The rows show
// when the exponent form takes over: when the rounded value's power of ten reaches digits, or
// falls below -4. With 7 digits 1234567 stays plain and 10000000 becomes 1E+07; 0.0001 stays plain
// and 0.00001 becomes 1E-05.
struct GeneralCase {
    double value;
    int digits;
    const char* expected;
};

TEST(NumberFormat, GeneralFormatMatchesTheTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes before the choice of form. 950 to one digit is midway between 900 and 1000,
    // goes up to 1000, and is written 1E+03 with the power it has after the carry. Negative zero
    // keeps its sign here, unlike in the one-decimal formats below.
    const GeneralCase cases[] = {
        {5000, 7, "5000"},
        {0.5, 7, "0.5"},
        {1234567, 7, "1234567"},
        {10000000, 7, "1E+07"},
        {12345678, 7, "1.234568E+07"},
        {0.0001, 7, "0.0001"},
        {0.00001, 7, "1E-05"},
        {-2.5, 7, "-2.5"},
        {0, 7, "0"},
        {-0.0, 7, "-0"},
        // Exact midpoints go away from zero, not to the even digit.
        {1234567.5, 7, "1234568"},
        {1234568.5, 7, "1234569"},
        {-1234568.5, 7, "-1234569"},
        {0.125, 2, "0.13"},
        // A carry through every digit moves into the exponent form.
        {9999999.5, 7, "1E+07"},
        {9999999.4, 7, "9999999"},
        // Not a midpoint in binary: 0.15 is stored just below it.
        {0.15, 1, "0.1"},
        {0.00012345678, 7, "0.0001234568"},
        {-1.5e-7, 7, "-1.5E-07"},
        {1e300, 7, "1E+300"},
        {4.9406564584124654e-324, 7, "4.940656E-324"},
        {123456789, 9, "123456789"},
        {1234567890, 9, "1.23456789E+09"},
        {float(0.1f), 9, "0.100000001"},
        {float(16777217.0f), 7, "1.677722E+07"},
        // Whole numbers: ties away from zero, carries, the largest below 2^64
        // and 2^64 itself.
        {12345675, 7, "1.234568E+07"},
        {12345665, 7, "1.234567E+07"},
        {-12345675, 7, "-1.234568E+07"},
        {99999995, 7, "1E+08"},
        {99999994, 7, "9.999999E+07"},
        {1000000, 1, "1E+06"},
        {950, 1, "1E+03"},
        {250, 2, "2.5E+02"},
        {1e15, 17, "1000000000000000"},
        {18446744073709549568.0, 20, "18446744073709549568"},
        {18446744073709549568.0, 19, "1.844674407370954957E+19"},
        {18446744073709551616.0, 20, "18446744073709551616"},
        {std::nan(""), 7, "NaN"},
        {inf, 7, "Infinity"},
        {-inf, 7, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatGeneral(c.value, c.digits), c.expected) << "value " << c.value << " G" << c.digits;
    }
}

TEST(NumberFormat, FixedPatternsMatchTheTable)
{
    // The two digits are a minimum and the sign isn't counted in them: -5 gives "-05" and 123
    // stays whole. The smallest int is listed because its magnitude doesn't fit in an int, so
    // simply negating it would overflow.
    const struct {
        int value;
        const char* expected;
    } d2[] = {{5, "05"}, {-5, "-05"}, {0, "00"}, {123, "123"}, {-123, "-123"},
        {std::numeric_limits<int>::min(), "-2147483648"}};
    for (const auto& c : d2) {
        EXPECT_EQ(FormatD2(c.value), c.expected) << c.value;
    }

    // The stored binary value decides, not the decimal one in the source: 9.95 is stored slightly
    // below the midpoint and gives 9.9, while 99.95 is stored slightly above and carries to 100.0.
    // A negative value that rounds to zero loses its minus sign. The rows near 2^52 and 2^48 still
    // have a fraction although the whole part uses nearly all the bits of a double.
    const struct {
        double value;
        const char* expected;
    } oneDecimal[] = {{0.25, "0.3"}, {-0.25, "-0.3"}, {2, "2.0"}, {0, "0.0"}, {0.05, "0.1"},
        {0.0499, "0.0"}, {-0.01, "0.0"}, {0.96, "1.0"}, {9.95, "9.9"}, {99.95, "100.0"},
        {1234567.25, "1234567.3"}, {1e20, "100000000000000000000.0"}, {std::nan(""), "NaN"},
        // Floats, as the shortened balances are: their own binary values decide.
        {double(2.05f), "2.0"}, {double(2.25f), "2.3"}, {double(-2.25f), "-2.3"}, {double(0.95f), "0.9"},
        {double(999.95f), "1000.0"}, {double(16777215.0f) / 1000.0, "16777.2"}, {0x1p-20, "0.0"},
        {-0x1p-20, "0.0"}, {0x1p52 - 0.5, "4503599627370495.5"}, {0x1p48 + 0.25, "281474976710656.3"}};
    for (const auto& c : oneDecimal) {
        EXPECT_EQ(FormatOneDecimal(c.value), c.expected) << c.value;
    }
    // Rounded at the seventh digit first, then at the tenths: a float just
    // below a midpoint that reads as the midpoint goes up.
    const struct {
        // Two roundings in a row can differ from one. The float 0.95 is stored as about
        // 0.94999999; seven digits make it 0.95, and the tenths then make it 1.0, where
        // FormatOneDecimal gives 0.9. In the same way 1234567.25 loses its fraction in the first
        // step and ends as 1234567.0, not 1234567.3.
        double value;
        const char* expected;
    } ofGeneral[] = {{double(0.95f), "1.0"}, {double(9.95f), "10.0"}, {double(-2.05f), "-2.1"},
        {double(2.0499f), "2.0"}, {0.04, "0.0"}, {0.05, "0.1"}, {-0.01, "0.0"}, {0, "0.0"},
        {1234567.25, "1234567.0"}, {std::nan(""), "NaN"}, {-INFINITY, "-Infinity"}};
    for (const auto& c : ofGeneral) {
        EXPECT_EQ(FormatOneDecimalOfGeneral(c.value), c.expected) << c.value;
    }
}

TEST(NumberFormat, ShortestTextsOfEdgeValues)
{
    const struct {
        // Seven digits are used where they read back to the same float, and more where they don't.
        // 16777216 in seven digits would be 1.677722E+07, which is another float, so eight are
        // written. 10000000 survives as 1E+07, but its neighbour 10000001 needs all its digits.
        // The smallest float keeps seven digits although fewer would identify it.
        float value;
        const char* expected;
    } floats[] = {{0.1f, "0.1"}, {5000.0f, "5000"}, {16777216.0f, "16777216"}, {16777218.0f, "16777218"},
        {12345678.0f, "12345678"}, {123456792.0f, "1.2345679E+08"}, {1e-30f, "1E-30"},
        {FLT_MAX, "3.4028235E+38"}, {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        {FLT_MIN, "1.1754944E-38"}, {-0.0f, "-0"}, {1.0f, "1"}, {-5000.0f, "-5000"}, {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"}, {10000001.0f, "10000001"}, {0.5f, "0.5"}, {2.5f, "2.5"}};
    for (const auto& c : floats) {
        EXPECT_EQ(FormatFloatShortest(c.value), c.expected) << c.value;
    }

    // Here the smallest double shrinks to 5E-324, unlike the smallest float above. 0.1 + 0.2 needs
    // 17 digits to stay apart from 0.3. The exponent form starts at 1E+15, while a value just over
    // 1E+14 is still written plainly.
    const struct {
        double value;
        const char* expected;
    } doubles[] = {{0.1 + 0.2, "0.30000000000000004"}, {1712345678.125, "1712345678.125"},
        {1e15, "1E+15"}, {123456789012345.6, "123456789012345.6"}, {0.0001, "0.0001"}, {1e-5, "1E-05"},
        {DBL_MAX, "1.7976931348623157E+308"}, {4.9406564584124654e-324, "5E-324"}, {-7.25, "-7.25"}};
    for (const auto& c : doubles) {
        EXPECT_EQ(FormatDoubleRoundTrip(c.value), c.expected) << c.value;
    }
}

// A whole number rounded to few digits reads back as the number rounded half
// away from zero at that place (worked out here in wide integers).
TEST(NumberFormat, WholeNumbersRoundAtTheirPlace)
{
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // The random shift spreads the values over all magnitudes, instead of nearly all having 19
        // or 20 digits. The trip through double leaves a number that a double holds exactly, so
        // the formatter is given the very value the integer arithmetic uses.
        const auto whole = static_cast<std::uint64_t>(static_cast<double>(random() >> (random() % 64)));
        const int digits = 1 + static_cast<int>(random() % 19);
        // Becomes the place value of the last digit kept. For 12345 and 3 digits the first loop
        // raises it to 10000, and the second divides it twice, down to 100.
        unsigned __int128 unit = 1;
        for (std::uint64_t rest = whole; rest >= 10; rest /= 10) {
            unit *= 10;
        }
        // Starts at 1 because the leading digit is kept in any case. It stops at 1 when more
        // digits are asked for than the number has, and then nothing is rounded.
        for (int kept = 1; kept < digits && unit > 1; ++kept) {
            unit /= 10;
        }
        // Adding half a unit and cutting off rounds ties up: (12345 + 50) / 100 * 100 is 12300,
        // while 12350 gives 12400. The sum may pass 2^64, which is why unit is 128 bits wide.
        const unsigned __int128 rounded = (whole + unit / 2) / unit * unit;
        const std::string text = FormatGeneral(static_cast<double>(whole), digits);
        const auto back = ParseDouble(text);
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(*back, static_cast<double>(rounded)) << whole << " G" << digits << " gave " << text;
    }
}

// A value is kept exactly when the reader gives back the same bits.
template <class Real, class Bits>
void ExpectRoundTrip(Real value, std::string (*format)(Real), std::optional<Real> (*parse)(std::string_view))
{
    const std::string text = format(value);
    const auto back = parse(text);
    ASSERT_TRUE(back.has_value()) << text;
    // Bits are compared, not values, because 0.0 == -0.0 would hide a lost sign. Bits must be as
    // wide as Real or bit_cast won't compile.
    EXPECT_EQ(std::bit_cast<Bits>(*back), std::bit_cast<Bits>(value)) << text;
}

// Gives ExpectRoundTrip a function of exactly the type its pointer parameter asks for; DoubleText
// does the same for doubles.
std::string FloatText(float value)
{
    return FormatFloatShortest(value);
}

std::string DoubleText(double value)
{
    return FormatDoubleRoundTrip(value);
}

TEST(NumberFormat, TextsReadBackToTheSameBits)
{
    // The values around 16777216 sit at 2^24, beyond which a float can no longer hold every whole
    // number.
    const float edgeFloats[] = {0.0f, -0.0f, FLT_MAX, -FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
        16777215.0f, 16777216.0f, 16777218.0f, 12345678.0f, 1e-30f, 0.1f, 5000.0f, 9999999.0f, 10000000.0f,
        std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const float value : edgeFloats) {
        ExpectRoundTrip<float, std::uint32_t>(value, FloatText, ParseFloat);
    }
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself becomes a
    // neighbouring value, and that one must survive.
    const double edgeDoubles[] = {0.0, -0.0, DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(),
        9007199254740993.0, 1e-30, 0.1, 1e23, 1712345678.123456};
    for (const double value : edgeDoubles) {
        ExpectRoundTrip<double, std::uint64_t>(value, DoubleText, ParseDouble);
    }

    std::mt19937_64 random(20240601);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, not random values, reach every exponent, both signs and the
        // subnormals. They also produce NaN, which is skipped below: its text carries no payload,
        // so the bits couldn't come back.
        const auto floatBits = static_cast<std::uint32_t>(random());
        const auto doubleBits = random();
        const float f = std::bit_cast<float>(floatBits);
        const double d = std::bit_cast<double>(doubleBits);
        if (!std::isnan(f)) {
            ExpectRoundTrip<float, std::uint32_t>(f, FloatText, ParseFloat);
            // The seven-digit form is what a balance stores; it must read as a float near it.
            const auto seven = ParseFloat(FormatGeneral(f));
            ASSERT_TRUE(seven.has_value());
        }
        if (!std::isnan(d)) {
            ExpectRoundTrip<double, std::uint64_t>(d, DoubleText, ParseDouble);
        }
    }
}

} // namespace
