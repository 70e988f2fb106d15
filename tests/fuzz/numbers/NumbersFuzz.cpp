// The number readers on any text, and the writers on any value: nothing may
// crash or overflow, and what a writer writes must read back as the value.
#include "engine/format/NumberFormat.h"
#include "engine/format/NumberParse.h"
#include "engine/format/Rounding.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

namespace fmt = engine::format;

void Require(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The same number: bit for bit, any NaN for any NaN.
template <class Real>
bool Same(Real a, Real b)
{
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

template <class Real>
void CheckWriters(Real value, int digits)
{
    if constexpr (sizeof(Real) == sizeof(float)) {
        const auto back = fmt::ParseFloat(fmt::FormatFloatShortest(value));
        Require(back.has_value() && Same(*back, value));
    } else {
        const auto back = fmt::ParseDouble(fmt::FormatDoubleRoundTrip(value));
        Require(back.has_value() && Same(*back, value));
    }
    // A double near the top of its range may round up past it ("2E+308").
    const std::string general = fmt::FormatGeneral(value, digits);
    Require(sizeof(Real) == sizeof(double) || fmt::ParseDouble(general).has_value());
    Require(!general.empty());
    Require(!fmt::FormatOneDecimal(value).empty());
    (void)fmt::RoundHalfEven(value);
    (void)fmt::TruncateToInt(value);
    (void)fmt::SaturatingToInt64(static_cast<double>(value));
}

template <class Real>
Real FromBytes(const std::uint8_t* data)
{
    using Bits = std::conditional_t<sizeof(Real) == sizeof(float), std::uint32_t, std::uint64_t>;
    Bits bits;
    std::memcpy(&bits, data, sizeof bits);
    return std::bit_cast<Real>(bits);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto n = fmt::ParseInt(text)) {
        Require(fmt::ParseInt(std::to_string(*n)) == n);
        Require(!fmt::FormatD2(*n).empty());
    }
    if (const auto n = fmt::ParseInt64(text)) {
        Require(fmt::ParseInt64(std::to_string(*n)) == n);
    }
    if (const auto f = fmt::ParseFloat(text)) {
        CheckWriters(*f, 7);
    }
    if (const auto d = fmt::ParseDouble(text)) {
        CheckWriters(*d, 7);
    }
    // The raw bytes as values too, so that every bit pattern is written.
    if (size >= sizeof(double) + 1) {
        const int digits = 1 + data[sizeof(double)] % 100;
        CheckWriters(FromBytes<double>(data), digits);
        CheckWriters(FromBytes<float>(data), digits);
    }
    return 0;
}
