/*
 * Checks the Base64, SHA-256 and UTF-16 little-endian helpers against known answers and, where
 * fast paths exist, against slow reference results built in the test. Valid inputs are run in both
 * directions for the two encodings. Broken inputs show where the helpers differ: Base64 and UTF-16
 * decoding give nothing, while UTF-16 encoding puts a replacement character in place of bad UTF-8.
 */
#include "engine/persist/Base64.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/Utf16Le.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(Encoding, Base64KnownAnswersAndStrictDecoding)
{
    // The first rows cover each remainder of three bytes. "fo" is 01100110 01101111, which splits
    // into 25, 38 and 1111 filled up with two zero bits to 60, hence "Zm8" and one "=". The last
    // row reaches the "/" of the alphabet.
    const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> known = {
        {Bytes(""), ""}, {Bytes("f"), "Zg=="}, {Bytes("fo"), "Zm8="}, {Bytes("foo"), "Zm9v"},
        {Bytes("foob"), "Zm9vYg=="}, {Bytes("fooba"), "Zm9vYmE="}, {Bytes("foobar"), "Zm9vYmFy"},
        {{0xff, 0xfe, 0x00, 0x3f}, "//4APw=="}};
    for (const auto& [plain, encoded] : known) {
        EXPECT_EQ(engine::Base64Encode(plain), encoded);
        EXPECT_EQ(engine::Base64Decode(encoded), plain) << encoded;
    }
    // Besides wrong lengths, spaces and misplaced padding, this refuses leftover bits that are not
    // zero: "h" is 100001, so "Zh==" would decode to the same byte as "Zg==". "-" and "_" belong
    // to the URL-safe alphabet and are refused as well.
    for (const char* bad : {"Zg=", "Zg", "Zm9v!A==", "Zm 9v", "Zm9v\n", "Zg==Zg==", "Z===", "====", "=Zg=", "Zh==",
             "Zm9=", "Zm-v", "Zm_v"}) {
        EXPECT_FALSE(engine::Base64Decode(bad).has_value()) << bad;
    }
}

// Longer inputs take a wider path (two groups from one load): every length
// and remainder past it must still give what a bit-by-bit encoding gives.
TEST(Encoding, Base64OfLongInputsMatchesABitByBitEncoding)
{
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto bitByBit = [&](const std::vector<std::uint8_t>& bytes) {
        std::string out;
        unsigned sextet = 0;
        int bits = 0;
        for (const std::uint8_t byte : bytes) {
            for (int bit = 7; bit >= 0; --bit) {
                sextet = (sextet << 1) | ((byte >> bit) & 1u);
                if (++bits == 6) {
                    out += alphabet[sextet];
                    sextet = 0;
                    bits = 0;
                }
            }
        }
        if (bits > 0) {
            // Leftover bits move to the top of a last sextet. One input byte leaves 2 bits after
            // the first six, which shift left by 4.
            out += alphabet[sextet << (6 - bits)];
        }
        // The outer remainder keeps a complete text free of padding: length 8 gives (4 - 0) % 4 =
        // 0, while length 6 gives 2.
        out.append((4 - out.size() % 4) % 4, '=');
        return out;
    };
    std::vector<std::uint8_t> bytes;
    for (std::size_t length = 0; length <= 40; ++length) {
        const std::string encoded = engine::Base64Encode(bytes);
        EXPECT_EQ(encoded, bitByBit(bytes)) << length << " bytes";
        EXPECT_EQ(engine::Base64Decode(encoded), bytes) << length << " bytes";
        // A spread of byte values, high bits included.
        bytes.push_back(static_cast<std::uint8_t>(length * 97 + 255));
    }
}

TEST(Encoding, Sha256KnownAnswers)
{
    EXPECT_EQ(engine::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(engine::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // This message has 56 bytes, so its padding and 8-byte length no longer fit in the same
    // 64-byte block and a second one is needed.
    EXPECT_EQ(engine::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(engine::Sha256Hex(std::string(1000000, 'a')),
        "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Encoding, Utf16LittleEndianRoundTripsAndRejectsBrokenInput)
{
    // U+1F600 shows the pair arithmetic: less 0x10000 it is 0xF600, whose upper ten bits give
    // 0xD83D and lower ten 0xDE00, each stored low byte first. U+FFFF is the last character that
    // fits one unit.
    const struct {
        const char* utf8;
        std::vector<std::uint8_t> utf16;
    } cases[] = {
        {"", {}},
        {"-12", {'-', 0, '1', 0, '2', 0}},
        {"h\xc3\xa9", {'h', 0, 0xe9, 0}},                              // é
        {"\xe6\x97\xa5", {0xe5, 0x65}},                                  // 日
        {"\xe2\x9c\x88", {0x08, 0x27}},                                  // ✈
        {"\xf0\x9f\x98\x80", {0x3d, 0xd8, 0x00, 0xde}},                  // 😀, a surrogate pair
        {"\xef\xbf\xbf", {0xff, 0xff}},                                  // U+FFFF
        {"\xf4\x8f\xbf\xbf", {0xff, 0xdb, 0xff, 0xdf}},                  // U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::EncodeUtf16Le(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::DecodeUtf16Le(c.utf16), std::string(c.utf8)) << c.utf8;
    }

    // Long ASCII runs are widened eight characters a turn: a non-ASCII
    // character anywhere in or after such a run must end it where it stands.
    for (std::size_t before = 0; before <= 20; ++before) {
        std::string utf8;
        std::vector<std::uint8_t> utf16;
        for (std::size_t i = 0; i < before + 10; ++i) {
            // The values stay between '!' and 'z', so they are plain ASCII, and neighbours differ,
            // so a shifted or repeated character is noticed.
            const char c = static_cast<char>('!' + (i * 7) % 90);
            if (i == before) {
                utf8 += "\xc3\xa9"; // é
                utf16.insert(utf16.end(), {0xe9, 0});
            }
            utf8 += c;
            utf16.insert(utf16.end(), {static_cast<std::uint8_t>(c), 0});
        }
        EXPECT_EQ(engine::EncodeUtf16Le(utf8), utf16) << utf8;
        // Drops everything up to and including the é, which takes two bytes in both encodings.
        // With before = 3 that is 5 bytes of UTF-8 and 8 of UTF-16. Ten ASCII characters remain,
        // one turn of eight and two more.
        EXPECT_EQ(engine::EncodeUtf16Le(utf8.substr(before + 2)),
            std::vector<std::uint8_t>(utf16.begin() + static_cast<std::ptrdiff_t>(2 * before + 2), utf16.end()))
            << "all ASCII: " << utf8.substr(before + 2);
    }

    // Ill-formed UTF-8: one U+FFFD per broken sequence, the rest kept.
    const struct {
        // A cut sequence that began correctly counts as one, so E2 82 gives one mark. Bytes that
        // can never start or continue a valid sequence count singly, so ED A0 80 gives three.
        // Literals are split before "b" because a hex escape would otherwise take the letter in.
        const char* utf8;
        const char* expected;
    } broken[] = {
        {"a\xff" "b", "a\xef\xbf\xbd" "b"},
        {"\xe2\x82" "z", "\xef\xbf\xbd" "z"},             // truncated sequence
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},         // overlong slash
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // an encoded surrogate
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"}, // above U+10FFFF
        {"\xe6\x97", "\xef\xbf\xbd"},                     // cut at the end
    };
    for (const auto& c : broken) {
        EXPECT_EQ(engine::DecodeUtf16Le(engine::EncodeUtf16Le(c.utf8)), std::string(c.expected)) << c.utf8;
    }

    const std::vector<std::vector<std::uint8_t>> rejected = {
        {'a'},                                 // odd count
        {'a', 0, 'b'},                         // odd count
        {0x3d, 0xd8},                          // high surrogate at the end
        {0x3d, 0xd8, 'a', 0},                  // high surrogate before a plain unit
        {0x00, 0xde, 'a', 0},                  // lone low surrogate
        {0x3d, 0xd8, 0x3d, 0xd8},              // two high surrogates
    };
    for (const auto& bytes : rejected) {
        EXPECT_FALSE(engine::DecodeUtf16Le(bytes).has_value()) << bytes.size();
    }
}

} // namespace
