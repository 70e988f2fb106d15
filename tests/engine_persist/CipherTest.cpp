/*
 * Seals byte values with ciphers made from passwords and checks that they open again only if
 * unchanged and under the same password and settings. The tests share process-wide state: the
 * current cipher settings, the cache of ciphers and the platform log. Changing the settings
 * replaces the cached ciphers, so a value sealed before the change opens only with an instance
 * still held from then.
 */
#include "engine/core/Log.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/Utf16Le.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Cipher;
using Bytes = std::vector<std::uint8_t>;

// The settings outlive a test, so they are put back to the shipped ones on both sides of each.
// Without that, the test that changes the key material would alter the keys of those that run
// after it.
class CipherTest : public ::testing::Test {
protected:
    void SetUp() override { engine::SetCipherSettings(engine::ShippedCipherSettings()); }
    void TearDown() override { engine::SetCipherSettings(engine::ShippedCipherSettings()); }
};

TEST_F(CipherTest, SealedValuesOpenOnlyUnchangedAndWithTheirOwnKey)
{
    const auto cipher = Cipher::ForPassword("password-one");
    const auto other = Cipher::ForPassword("password-two");
    // The changes rely on the layout of a sealed value: nonce, then ciphertext, then tag. Byte 0
    // is thus in the nonce, byte NONCE_BYTES starts the ciphertext and the last byte belongs to
    // the tag. The "tag only" row cuts off the nonce, which leaves just the tag when the plain
    // value is empty.
    const struct {
        const char* name;
        std::function<void(Bytes&)> change;
    } tampering[] = {
        {"nonce bit", [](Bytes& b) { b[0] ^= 0x01; }},
        {"first ciphertext bit", [](Bytes& b) { b[Cipher::NONCE_BYTES] ^= 0x80; }},
        {"tag bit", [](Bytes& b) { b.back() ^= 0x01; }},
        {"last byte dropped", [](Bytes& b) { b.pop_back(); }},
        {"byte appended", [](Bytes& b) { b.push_back(0); }},
        {"tag only", [](Bytes& b) { b.erase(b.begin(), b.begin() + Cipher::NONCE_BYTES); }},
        {"below nonce and tag", [](Bytes& b) { b.resize(Cipher::NONCE_BYTES + Cipher::TAG_BYTES - 1); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const std::size_t size : {0u, 1u, 10u, 16u, 33u, 1000u}) {
        Bytes plain(size);
        for (std::size_t i = 0; i < size; ++i) {
            // A repeatable pattern that wraps at 256: index 37 gives 262, stored as 6.
            plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        const Bytes sealed = cipher->Encrypt(plain);
        // The overhead is constant, with no padding: 10 plain bytes grow by exactly the nonce and
        // the tag.
        ASSERT_EQ(sealed.size(), size + Cipher::NONCE_BYTES + Cipher::TAG_BYTES);
        EXPECT_EQ(cipher->Decrypt(sealed), plain) << size;
        EXPECT_FALSE(other->Decrypt(sealed).has_value()) << "wrong key, size " << size;
        for (const auto& t : tampering) {
            // An empty value has no ciphertext, so this row would hit the first byte of the tag
            // instead.
            if (size == 0 && std::string_view(t.name) == "first ciphertext bit") {
                continue;
            }
            Bytes changed = sealed;
            t.change(changed);
            EXPECT_FALSE(cipher->Decrypt(changed).has_value()) << t.name << ", size " << size;
            // A rejected value leaves the instance fit for the next one.
            EXPECT_EQ(cipher->Decrypt(sealed), plain) << "after " << t.name;
        }
    }
}

TEST_F(CipherTest, EverySealUsesAFreshNonce)
{
    const Bytes plain = engine::EncodeUtf16Le("5000");
    std::set<Bytes> nonces;
    std::vector<Bytes> sealed;
    // Two instances of one key (the cache cleared between) must not meet either.
    for (int instance = 0; instance < 2; ++instance) {
        // Makes the second round build a new instance of the same key. A nonce counter that
        // restarted with each instance would repeat the first round's nonces and leave the set
        // smaller than the list.
        Cipher::ClearCache();
        const auto cipher = Cipher::ForPassword("nonce");
        for (int i = 0; i < 3000; ++i) {
            sealed.push_back(cipher->Encrypt(plain));
            nonces.emplace(sealed.back().begin(), sealed.back().begin() + Cipher::NONCE_BYTES);
        }
    }
    EXPECT_EQ(nonces.size(), sealed.size());
    const auto cipher = Cipher::ForPassword("nonce");
    // 2999 is the last value of the first instance and 3000 the first of the second. This cipher
    // opens both, since the key comes from the password and the settings, not from the instance.
    for (const std::size_t i : {0u, 1u, 2999u, 3000u, 5999u}) {
        EXPECT_EQ(cipher->Decrypt(sealed[i]), plain) << i;
    }
}

// Sealed elsewhere (Python, hashlib + cryptography) with the shipped settings:
// a change to the key derivation would make every installation's values unreadable.
TEST_F(CipherTest, ValuesSealedWithTheShippedSettingsStayReadable)
{
    const auto sealed = engine::Base64Decode("AQIDBAUGBwgJCgsMjIeIb8YrE17pG8A+0fill1RmRdb1Pc33/wA=");
    ASSERT_TRUE(sealed.has_value());
    // Only opening can be held against a fixed text: Encrypt uses a new nonce each time, so its
    // output never repeats.
    const auto plain = Cipher::ForPassword("golden-password")->Decrypt(*sealed);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(engine::DecodeUtf16Le(*plain), "12345");
}

TEST_F(CipherTest, OneCachedInstancePerPasswordUntilTheSettingsChange)
{
    const auto first = Cipher::ForPassword("cached");
    // The handles are compared, so equality means the very same instance, not merely an equal key.
    EXPECT_EQ(Cipher::ForPassword("cached"), first);
    EXPECT_NE(Cipher::ForPassword("cached-2"), first);
    const Bytes sealed = first->Encrypt(engine::EncodeUtf16Le("7"));
    // Every session sets the settings at its start; the same ones keep the keys.
    engine::SetCipherSettings(engine::CurrentCipherSettings());
    // Setting equal settings must not empty the cache, or the keys would be derived anew each
    // time.
    EXPECT_EQ(Cipher::ForPassword("cached"), first);

    engine::CipherSettings changed = engine::ShippedCipherSettings();
    changed.keyMaterial = "another installation";
    // Read before the change, because the check below needs the old number to see it grow.
    const auto generation = Cipher::CacheGeneration();
    engine::SetCipherSettings(changed);
    EXPECT_EQ(engine::CurrentCipherSettings(), changed);
    EXPECT_GT(Cipher::CacheGeneration(), generation) << "a kept instance is seen to be stale at once";
    const auto after = Cipher::ForPassword("cached");
    EXPECT_NE(after, first);
    EXPECT_FALSE(after->Decrypt(sealed).has_value());
    // An instance still held keeps its own key.
    EXPECT_TRUE(first->Decrypt(sealed).has_value());
}

TEST_F(CipherTest, NothingIsLogged)
{
    engine::PlatformLog().SetEchoToStderr(false);
    // The log is shared by the whole process, so lines left by earlier tests are cleared first.
    // Both a successful and a rejected opening follow, and neither may add a line.
    engine::PlatformLog().Clear();
    const auto cipher = Cipher::ForPassword("quiet secret");
    (void)cipher->Decrypt(cipher->Encrypt(engine::EncodeUtf16Le("1")));
    (void)cipher->Decrypt(Bytes(40, 0));
    EXPECT_TRUE(engine::PlatformLog().Lines().empty());
}

} // namespace
