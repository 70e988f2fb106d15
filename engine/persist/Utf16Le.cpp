/*
 * Converts between UTF-8 and little-endian UTF-16 bytes. The two directions treat bad input
 * differently: encoding puts U+FFFD in place of a broken sequence and goes on, while decoding
 * gives up with nullopt. Encoding widens the leading ASCII run into a presized buffer, then cuts
 * the buffer to that run and appends the rest one code point at a time, guided by the table in
 * Lead.
 */
#include "engine/persist/Utf16Le.h"

#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr char32_t REPLACEMENT = 0xfffd;

// Four bytes, each followed by a zero byte.
std::uint64_t Widened(std::uint32_t four)
{
    // Halves move apart first, then bytes: 0x44434241 becomes 0x0000444300004241, then
    // 0x0044004300420041.
    std::uint64_t spread = four;
    spread = (spread | (spread << 16)) & 0x0000ffff0000ffffULL;
    return (spread | (spread << 8)) & 0x00ff00ff00ff00ffULL;
}

void PushUnit(std::vector<std::uint8_t>& out, std::uint32_t unit)
{
    out.push_back(static_cast<std::uint8_t>(unit & 0xff));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

void PushCodePoint(std::vector<std::uint8_t>& out, char32_t cp)
{
    if (cp < 0x10000) {
        PushUnit(out, cp);
        return;
    }
    // Above U+FFFF the offset's upper and lower ten bits go into a surrogate pair: U+1F600 gives
    // offset 0xf600, hence 0xd83d and 0xde00.
    const std::uint32_t offset = cp - 0x10000;
    PushUnit(out, 0xd800 + (offset >> 10));
    PushUnit(out, 0xdc00 + (offset & 0x3ff));
}

// Expects no surrogates, which DecodeUtf16Le rejects or combines beforehand. U+20AC, for instance,
// becomes e2 82 ac.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// For a lead byte: how many continuation bytes follow and the allowed range
// of the first one (which rules out overlongs, surrogates and > U+10FFFF).
struct LeadInfo {
    int continuations = -1; // -1: not a lead byte
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
};

LeadInfo Lead(unsigned char b)
{
    // 0xc0 and 0xc1 could only start overlong forms, so they fall through to the invalid result,
    // as do stray continuation bytes and 0xf5 upwards.
    if (b >= 0xc2 && b <= 0xdf) {
        return {1};
    }
    if (b == 0xe0) {
        return {2, 0xa0, 0xbf};
    }
    // Must be tested before the wider range below, which includes it; ed a0 would already begin
    // U+D800.
    if (b == 0xed) {
        return {2, 0x80, 0x9f};
    }
    if (b >= 0xe1 && b <= 0xef) {
        return {2};
    }
    if (b == 0xf0) {
        return {3, 0x90, 0xbf};
    }
    if (b == 0xf4) {
        return {3, 0x80, 0x8f};
    }
    if (b >= 0xf1 && b <= 0xf3) {
        return {3};
    }
    return {};
}

} // namespace

std::vector<std::uint8_t> EncodeUtf16Le(std::string_view utf8)
{
    // The leading ASCII run, the whole of most stored texts, is widened in one
    // pass; on a little-endian machine eight characters a turn (each spread
    // to a byte and a zero by shifts) while eight remain.
    std::vector<std::uint8_t> out(utf8.size() * 2, 0);
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= utf8.size(); i += 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, utf8.data() + i, sizeof eight);
            // One set top bit means a non-ASCII byte among the eight; the loop below then takes
            // the ASCII ones before it singly.
            if ((eight & 0x8080808080808080ULL) != 0) {
                break;
            }
            const std::uint64_t low = Widened(static_cast<std::uint32_t>(eight));
            const std::uint64_t high = Widened(static_cast<std::uint32_t>(eight >> 32));
            std::memcpy(out.data() + 2 * i, &low, sizeof low);
            std::memcpy(out.data() + 2 * i + 8, &high, sizeof high);
        }
    }
    // Also takes a tail shorter than eight, and the whole run on a big-endian machine. The high
    // bytes are already zero from the buffer's construction.
    for (; i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80; ++i) {
        out[2 * i] = static_cast<std::uint8_t>(utf8[i]);
    }
    if (i == utf8.size()) {
        return out;
    }
    // Drops the unused tail so that push_back continues right behind the ASCII run.
    out.resize(i * 2);
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            PushUnit(out, b);
            ++i;
            continue;
        }
        const LeadInfo lead = Lead(b);
        if (lead.continuations < 0) {
            PushCodePoint(out, REPLACEMENT);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload: five, four or three bits for one, two or three
        // continuations. For c3 a9 that is 3, then (3 << 6) | 0x29 = 0xe9.
        char32_t cp = b & (0x3f >> lead.continuations);
        int taken = 0;
        while (taken < lead.continuations && i + 1 + taken < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[i + 1 + taken]);
            const unsigned char low = taken == 0 ? lead.low : 0x80;
            const unsigned char high = taken == 0 ? lead.high : 0xbf;
            if (next < low || next > high) {
                // The offending byte is not consumed and is examined afresh: e2 82 41 gives one
                // U+FFFD, then "A".
                break;
            }
            cp = (cp << 6) | (next & 0x3f);
            ++taken;
        }
        // A broken sequence counts once, as far as it was well formed.
        PushCodePoint(out, taken == lead.continuations ? cp : REPLACEMENT);
        i += 1 + static_cast<std::size_t>(taken);
    }
    return out;
}

std::optional<std::string> DecodeUtf16Le(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    // Exact for pure ASCII; other text may make the string grow.
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char32_t unit = bytes[i] | (char32_t{bytes[i + 1]} << 8);
        // A low surrogate is only valid behind a high one, and the branch below consumes those, so
        // one met here is unpaired.
        if (unit >= 0xdc00 && unit <= 0xdfff) {
            return std::nullopt;
        }
        if (unit >= 0xd800 && unit <= 0xdbff) {
            if (i + 3 >= bytes.size()) {
                return std::nullopt;
            }
            const char32_t low = bytes[i + 2] | (char32_t{bytes[i + 3]} << 8);
            if (low < 0xdc00 || low > 0xdfff) {
                return std::nullopt;
            }
            // 0xd83d and 0xde00 give 0x10000 + 0xf400 + 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((unit - 0xd800) << 10) + (low - 0xdc00));
            // Skips the low surrogate; the loop's own step skips the high one.
            i += 2;
            continue;
        }
        AppendUtf8(out, unit);
    }
    return out;
}

} // namespace engine
