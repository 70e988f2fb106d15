#include "engine/format/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace engine::format {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

template <class Integer>
std::optional<Integer> ParseInteger(std::string_view text)
{
    // from_chars takes a '-' itself but no '+', and no second sign after one.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || !IsDigit(text.front())) {
            return std::nullopt;
        }
    }
    if (text.empty() || !(IsDigit(text.front()) || (text.front() == '-' && text.size() > 1 && IsDigit(text[1])))) {
        return std::nullopt;
    }
    Integer value{};
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Whether a well-formed unsigned decimal text lies below 1, so that a range
// error from it is an underflow rather than an overflow.
bool IsBelowOne(std::string_view body)
{
    long long integerDigits = 0;
    long long firstNonZero = -1;
    long long index = 0;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < body.size() && body[i] != 'e' && body[i] != 'E'; ++i) {
        if (body[i] == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenPoint) {
            ++integerDigits;
        }
        if (firstNonZero < 0 && body[i] != '0') {
            firstNonZero = index;
        }
        ++index;
    }
    long long exponent = 0;
    if (i < body.size()) {
        std::string_view expText = body.substr(i + 1);
        const bool negative = !expText.empty() && expText.front() == '-';
        if (!expText.empty() && (expText.front() == '-' || expText.front() == '+')) {
            expText.remove_prefix(1);
        }
        if (std::from_chars(expText.data(), expText.data() + expText.size(), exponent).ec != std::errc{}) {
            return negative; // an exponent beyond 64 bits decides alone
        }
        exponent = negative ? -exponent : exponent;
    }
    // The digits' own power of ten is small (the text's length at most); the
    // exponent may be near the 64-bit limit, so it is compared, never added.
    return exponent < -(integerDigits - 1 - firstNonZero);
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text)
{
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "Infinity") {
        return negative ? -std::numeric_limits<Real>::infinity() : std::numeric_limits<Real>::infinity();
    }
    // Equal sizes mean that no sign was removed: "-NaN" and "+NaN" fall through to the digit check
    // and are refused.
    if (body == "NaN" && body.size() == text.size()) {
        return std::numeric_limits<Real>::quiet_NaN();
    }
    // Keeps out from_chars' own spellings ("inf", "nan") and a second sign.
    if (body.empty() || !(IsDigit(body.front()) || body.front() == '.')) {
        return std::nullopt;
    }
    Real value{};
    const auto* end = body.data() + body.size();
    const auto [ptr, ec] = std::from_chars(body.data(), end, value, std::chars_format::general);
    // Tested before the range error, since from_chars still moves ptr past the number then:
    // "1e999x" fails here for its tail.
    if (ptr != end) {
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range) {
        if (!IsBelowOne(body)) {
            return std::nullopt;
        }
        value = 0;
    } else if (ec != std::errc{}) {
        return std::nullopt;
    }
    // The sign was cut off before parsing, so it returns here, also on an underflow: "-1e-999"
    // becomes -0.0.
    return negative ? -value : value;
}

} // namespace

std::optional<int> ParseInt(std::string_view text)
{
    return ParseInteger<int>(text);
}

std::optional<long long> ParseInt64(std::string_view text)
{
    return ParseInteger<long long>(text);
}

std::optional<float> ParseFloat(std::string_view text)
{
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text)
{
    return ParseReal<double>(text);
}

} // namespace engine::format
