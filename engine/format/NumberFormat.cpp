#include "engine/format/NumberFormat.h"

#include "engine/format/NumberParse.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace engine::format {
namespace {

// A positive decimal: digits d1 d2 ... where d1 stands at 10^exponent.
// No digits means zero.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Enough for every digit of any double: the exact expansion has at most 767.
constexpr int EXACT_PRECISION = 800;

// Parses what to_chars writes in scientific form ("d.ddde+XX" or "de-XX").
Digits ParseScientific(std::string_view text)
{
    Digits out;
    const auto ePos = text.find('e');
    for (const char c : text.substr(0, ePos)) {
        if (c != '.') {
            out.digits.push_back(c);
        }
    }
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), out.exponent);
    return out;
}

// |value| (finite, non-zero) with precision + 1 significant digits, rounded to
// nearest-even on the exact binary value, as printf does.
Digits Scientific(double magnitude, int precision)
{
    std::array<char, EXACT_PRECISION + 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
        std::chars_format::scientific, precision);
    return ParseScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

void StripTrailingZeros(Digits& d)
{
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
    }
}

// Keeps the digits at places >= 10^lowestPlace, rounding half away from zero.
Digits RoundAtPlace(Digits d, int lowestPlace)
{
    const int count = d.exponent - lowestPlace + 1;
    if (count >= static_cast<int>(d.digits.size())) {
        StripTrailingZeros(d);
        return d;
    }
    if (count < 0) {
        return {};
    }
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            d.exponent = count == 0 ? lowestPlace : d.exponent + 1;
        }
    }
    StripTrailingZeros(d);
    return d;
}

// |value| rounded half away from zero at lowestPlace, where first holds the
// value to one digit below that place. Only a trailing 5 can be a midpoint
// or more: the exact expansion's digit there (a 4 that was rounded up, or
// the 5 itself) settles it, read where it is written, without keeping the
// whole expansion.
Digits RoundExactly(double magnitude, Digits first, int lowestPlace)
{
    const int lastPlace = first.exponent - static_cast<int>(first.digits.size()) + 1;
    if (lastPlace == lowestPlace - 1 && !first.digits.empty() && first.digits.back() == '5') {
        std::array<char, EXACT_PRECISION + 32> buffer{};
        (void)std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific,
                            EXACT_PRECISION);
        // Digit i of "d.ddd...e+XX" stands at i, or i + 1 past the point.
        const std::size_t last = first.digits.size() - 1;
        first.digits.back() = buffer[last == 0 ? 0 : last + 1];
    }
    return RoundAtPlace(std::move(first), lowestPlace);
}

// Sign, then plain digits while the exponent is in [-4, scientificFrom),
// otherwise one digit, the rest after a point, and E+XX.
std::string RenderGeneral(bool negative, const Digits& d, int scientificFrom)
{
    std::string out = negative ? "-" : "";
    if (d.digits.empty()) {
        return out + "0";
    }
    const int e = d.exponent;
    const auto count = static_cast<int>(d.digits.size());
    if (e >= scientificFrom || e < -4) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        out += e < 0 ? "E-" : "E+";
        const int magnitude = std::abs(e);
        if (magnitude < 10) {
            out += '0';
        }
        out += std::to_string(magnitude);
    } else if (e >= 0) {
        if (count <= e + 1) {
            out += d.digits;
            out.append(static_cast<std::size_t>(e + 1 - count), '0');
        } else {
            out.append(d.digits, 0, static_cast<std::size_t>(e + 1));
            out += '.';
            out.append(d.digits, static_cast<std::size_t>(e + 1));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-e - 1), '0');
        out += d.digits;
    }
    return out;
}

// The exact digits of a whole magnitude below 2^64, or nothing. Balances and
// prices are whole: their digits need no conversion of the binary value (the
// general one renders up to 800 digits' worth for a tie).
std::optional<Digits> WholeDigits(double magnitude)
{
    if (!(magnitude < 0x1p64) || magnitude != std::trunc(magnitude)) {
        return std::nullopt;
    }
    std::array<char, 20> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<std::uint64_t>(magnitude)).ptr;
    Digits d;
    d.digits.assign(buffer.data(), end);
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    return d;
}

// The texts every formatter uses for NaN and the infinities; empty otherwise.
std::string SpecialText(double value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return {};
}

// The place of the tenths, the last one the one-decimal forms keep.
constexpr int LOWEST_TENTH_PLACE = -1;

// Sign, the whole digits, a point and the tenth of a value already rounded
// at the tenths; no digits is "0.0" whatever the sign.
std::string RenderOneDecimal(bool negative, const Digits& rounded)
{
    if (rounded.digits.empty()) {
        return "0.0";
    }
    std::string out = negative ? "-" : "";
    const int e = rounded.exponent;
    const auto count = static_cast<int>(rounded.digits.size());
    if (e >= 0) {
        for (int place = e; place >= 0; --place) {
            const int index = e - place;
            out += index < count ? rounded.digits[static_cast<std::size_t>(index)] : '0';
        }
    } else {
        out += '0';
    }
    const int tenthIndex = e - LOWEST_TENTH_PLACE;
    out += '.';
    out += tenthIndex >= 0 && tenthIndex < count ? rounded.digits[static_cast<std::size_t>(tenthIndex)] : '0';
    return out;
}

// |value| (finite, non-zero) with at most significantDigits (1..100)
// significant digits, the last rounded half away from zero on the exact value.
Digits GeneralDigits(double magnitude, int significantDigits)
{
    const int digits = std::clamp(significantDigits, 1, 100);
    if (auto whole = WholeDigits(magnitude)) {
        const int lowestPlace = whole->exponent - digits + 1;
        return RoundAtPlace(std::move(*whole), lowestPlace);
    }
    Digits first = Scientific(magnitude, digits);
    const int lowestPlace = first.exponent - digits + 1;
    return RoundExactly(magnitude, std::move(first), lowestPlace);
}

} // namespace

std::string FormatGeneral(double value, int significantDigits)
{
    if (auto special = SpecialText(value); !special.empty()) {
        return special;
    }
    const bool negative = std::signbit(value);
    if (value == 0) {
        return RenderGeneral(negative, {}, significantDigits);
    }
    return RenderGeneral(negative, GeneralDigits(std::fabs(value), significantDigits), std::clamp(significantDigits, 1, 100));
}

std::string FormatFloatShortest(float value)
{
    if (std::isnan(value)) {
        return "NaN";
    }
    // A whole value of one to seven digits (a balance below ten million) is
    // its own text: nothing to round, nothing to read back.
    const float magnitude = std::fabs(value);
    if (magnitude >= 1.0f && magnitude < 1e7f && magnitude == std::trunc(magnitude)) {
        std::array<char, 16> buffer{};
        char* at = buffer.data();
        if (std::signbit(value)) {
            *at++ = '-';
        }
        const auto end = std::to_chars(at, buffer.data() + buffer.size(), static_cast<std::uint32_t>(magnitude)).ptr;
        return std::string(buffer.data(), end);
    }
    for (int digits = 7; digits < 9; ++digits) {
        std::string text = FormatGeneral(value, digits);
        const auto back = ParseFloat(text);
        if (back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(value)) {
            return text;
        }
    }
    return FormatGeneral(value, 9);
}

std::string FormatDoubleRoundTrip(double value)
{
    constexpr int SCIENTIFIC_FROM = 15;
    if (auto special = SpecialText(value); !special.empty()) {
        return special;
    }
    const bool negative = std::signbit(value);
    if (value == 0) {
        return RenderGeneral(negative, {}, SCIENTIFIC_FROM);
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
        std::chars_format::scientific);
    Digits d = ParseScientific(std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
    StripTrailingZeros(d);
    return RenderGeneral(negative, d, SCIENTIFIC_FROM);
}

std::string FormatD2(int value)
{
    const long long wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    if (digits.size() < 2) {
        digits.insert(digits.begin(), '0');
    }
    return wide < 0 ? "-" + digits : digits;
}

std::string FormatOneDecimal(double value)
{
    if (auto special = SpecialText(value); !special.empty()) {
        return special;
    }
    const double magnitude = std::fabs(value);
    // Ten times a float (and most doubles) is exact, and then so is rounding
    // it to a whole number of tenths: no digits of the binary value needed.
    // (Within these bounds the fused residual is exact too.)
    const double tenfold = magnitude * 10.0;
    if (magnitude >= 0x1p-20 && tenfold < 0x1p52 && std::fma(magnitude, 10.0, -tenfold) == 0.0) {
        const auto tenths = static_cast<std::uint64_t>(std::round(tenfold));
        if (tenths == 0) {
            return "0.0";
        }
        std::string out = std::signbit(value) ? "-" : "";
        out += std::to_string(tenths / 10);
        out += '.';
        out += static_cast<char>('0' + tenths % 10);
        return out;
    }
    Digits rounded;
    if (magnitude != 0) {
        // The exponent first, then exactly one digit below the kept place.
        const int exponent = Scientific(magnitude, 17).exponent;
        const int precision = exponent - (LOWEST_TENTH_PLACE - 1);
        if (precision >= 0) {
            rounded = RoundExactly(magnitude, Scientific(magnitude, precision), LOWEST_TENTH_PLACE);
        }
    }
    return RenderOneDecimal(std::signbit(value), rounded);
}

std::string FormatOneDecimalOfGeneral(double value, int significantDigits)
{
    if (auto special = SpecialText(value); !special.empty()) {
        return special;
    }
    if (value == 0) {
        return "0.0";
    }
    const double magnitude = std::fabs(value);
    return RenderOneDecimal(std::signbit(value), RoundAtPlace(GeneralDigits(magnitude, significantDigits), LOWEST_TENTH_PLACE));
}

} // namespace engine::format
