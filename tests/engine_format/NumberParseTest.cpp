/*
 * Fixes which texts the number parsers accept and what value each gives, with an empty optional
 * standing for a rejected text. Each table row is run through both the narrow and the wide parser,
 * since some texts fit only the wider type. The whole text has to be a number: spaces, trailing
 * characters and a second sign are refused. NaN is checked apart from the table because it never
 * equals itself.
 */
#include "engine/format/NumberParse.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

namespace {

using namespace engine::format;

TEST(NumberParse, IntegersAcceptDigitsWithOneSignOnly)
{
    // Both columns are long long, so one row can state both results. 2147483648 is one more than
    // an int holds: ParseInt must refuse it, not wrap or clamp, while ParseInt64 returns it.
    const struct {
        const char* text;
        std::optional<long long> asInt;
        std::optional<long long> asInt64;
    } cases[] = {
        {"5000", 5000, 5000},
        {"-12", -12, -12},
        {"+7", 7, 7},
        {"007", 7, 7},
        {"2147483647", INT_MAX, INT_MAX},
        {"-2147483648", INT_MIN, INT_MIN},
        {"2147483648", std::nullopt, 2147483648LL},
        {"9223372036854775807", std::nullopt, LLONG_MAX},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+", std::nullopt, std::nullopt},
        {"+-5", std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt},
        {"5x", std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt},
        {"1E+07", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto asInt = ParseInt(c.text);
        EXPECT_EQ(asInt.has_value(), c.asInt.has_value()) << '"' << c.text << '"';
        // Guards the dereference: if only one side has a value, the check above has already
        // reported it.
        if (asInt && c.asInt) {
            EXPECT_EQ(*asInt, *c.asInt) << c.text;
        }
        EXPECT_EQ(ParseInt64(c.text), c.asInt64) << '"' << c.text << '"';
    }
}

TEST(NumberParse, RealsAcceptDecimalsExponentsAndTheWrittenSpecials)
{
    // Too large and too small are treated differently. 1e40 is beyond the largest float, about
    // 3.4e38, and is rejected, yet 1E-50 is accepted as zero. The rows with huge exponents go up
    // to the largest 64-bit integer, where an exponent adjusted for the position of the decimal
    // point could overflow.
    const struct {
        const char* text;
        std::optional<double> asFloat; // nullopt: rejected
        std::optional<double> asDouble;
    } cases[] = {
        {"5000", 5000, 5000},
        {"-0.5", -0.5, -0.5},
        {"+2.25", 2.25, 2.25},
        {".5", 0.5, 0.5},
        {"1E+07", 1e7, 1e7},
        {"1.234568E+07", 12345680, 1.234568e7},
        {"1e-05", 1e-5f, 1e-5},
        {"1E-50", 0, 1e-50},
        {"-1e-400", -0.0, -0.0},
        {"0.0000000000000000000000000000000000000000000000001", 0, 1e-49},
        {"1e40", std::nullopt, 1e40},
        {"1e400", std::nullopt, std::nullopt},
        {"1e999999999999999999999", std::nullopt, std::nullopt},
        {"1e-999999999999999999999", 0, 0},
        {"77483647134862315E+9223372036854775807", std::nullopt, std::nullopt},
        {"0.00001E-9223372036854775807", 0, 0},
        {"Infinity", INFINITY, INFINITY},
        {"-Infinity", -INFINITY, -INFINITY},
        {"", std::nullopt, std::nullopt},
        {" 1", std::nullopt, std::nullopt},
        {"1 ", std::nullopt, std::nullopt},
        {"1.5x", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"1E+", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"nan", std::nullopt, std::nullopt},
        {"-NaN", std::nullopt, std::nullopt},
        {"0x1p3", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto asFloat = ParseFloat(c.text);
        // An assertion that stops the test, since the lines below read the expected value whenever
        // the parser returned one.
        ASSERT_EQ(asFloat.has_value(), c.asFloat.has_value()) << '"' << c.text << '"';
        if (asFloat) {
            // The table holds doubles, so the expected value is narrowed to float before an exact
            // comparison.
            EXPECT_EQ(*asFloat, static_cast<float>(*c.asFloat)) << c.text;
            // Equality treats 0.0 and -0.0 as the same; only the sign bit shows that "-1e-400"
            // kept its minus when it shrank to zero.
            EXPECT_EQ(std::signbit(*asFloat), std::signbit(*c.asFloat)) << c.text;
        }
        const auto asDouble = ParseDouble(c.text);
        ASSERT_EQ(asDouble.has_value(), c.asDouble.has_value()) << '"' << c.text << '"';
        if (asDouble) {
            EXPECT_EQ(*asDouble, *c.asDouble) << c.text;
        }
    }
    ASSERT_TRUE(ParseFloat("NaN").has_value());
    EXPECT_TRUE(std::isnan(*ParseFloat("NaN")));
    EXPECT_TRUE(std::isnan(*ParseDouble("NaN")));
}

} // namespace
