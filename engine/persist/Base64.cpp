#include "engine/persist/Base64.h"

#include <array>
#include <bit>
#include <cstring>

namespace engine {
namespace {

constexpr std::string_view ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t INVALID = 0xff;

constexpr std::array<std::uint8_t, 256> MakeReverse()
{
    std::array<std::uint8_t, 256> table{};
    table.fill(INVALID);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i) {
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> REVERSE = MakeReverse();

// The two symbols of every 12-bit half of a 3-byte group: a group is then
// two lookups instead of four shifts, masks and lookups.
using SymbolPair = std::array<char, 2>;
constexpr std::array<SymbolPair, 4096> MakePairs()
{
    std::array<SymbolPair, 4096> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {ALPHABET[i >> 6], ALPHABET[i & 63]};
    }
    return pairs;
}

constexpr std::array<SymbolPair, 4096> PAIRS = MakePairs();

} // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes)
{
    // Written through a pointer into the sized text: every stored string
    // passes here, and appending a character at a time costs many times more.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* at = out.data();
    std::size_t i = 0;
    auto putPairs = [&at](std::uint32_t group) {
        std::memcpy(at, PAIRS[group >> 12].data(), 2);
        std::memcpy(at + 2, PAIRS[group & 0xfff].data(), 2);
        at += 4;
    };
    // Two groups from one 8-byte load while eight bytes remain.
    for (; i + 8 <= bytes.size(); i += 6) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        if constexpr (std::endian::native == std::endian::little) {
            word = __builtin_bswap64(word);
        }
        putPairs(static_cast<std::uint32_t>(word >> 40));
        putPairs(static_cast<std::uint32_t>(word >> 16) & 0xffffff);
    }
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        putPairs(group);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (rest == 2 ? std::uint32_t{bytes[i + 1]} << 8 : 0);
        *at++ = ALPHABET[(group >> 18) & 63];
        *at++ = ALPHABET[(group >> 12) & 63];
        if (rest == 2) {
            *at = ALPHABET[(group >> 6) & 63];
        }
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t symbols = last ? 4 - padding : 4;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint8_t sextet = 0;
            if (k < symbols) {
                sextet = REVERSE[static_cast<unsigned char>(text[i + k])];
                if (sextet == INVALID) {
                    return std::nullopt;
                }
            }
            group = (group << 6) | sextet;
        }
        out.push_back(static_cast<std::uint8_t>(group >> 16));
        if (symbols > 2) {
            out.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (symbols > 3) {
            out.push_back(static_cast<std::uint8_t>(group));
        }
        // Bits below the last whole byte must be zero in the canonical form.
        if ((symbols == 2 && (group & 0xffff) != 0) || (symbols == 3 && (group & 0xff) != 0)) {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace engine
