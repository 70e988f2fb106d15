/*
 * Pins how the preference facade stores and reads values, both through its own getters and by
 * looking at the store beneath it. With the cipher on, a value becomes text, is encoded as
 * UTF-16LE, sealed under a password made from its key and a salt, and stored as Base64; doubles
 * skip all of this and stay plain text. RawText() and StoreRaw() walk that path with the engine's
 * primitives, so a mistake shared by the facade's reader and writer would still show. The facade
 * is static and works on whichever store is bound, so its mode, salt, binding and the cipher
 * settings outlast a single call, and tests that change them set them back. Whatever cannot be
 * read gives the caller's default, never an error.
 */
#include "game/state/prefs/CPlayerPrefs.h"

#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/SqliteDatabase.h"
#include "engine/persist/Utf16Le.h"
#include "game/state/prefs/SaveArchive.h"

#include "support/GameTestWorld.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Vantorel::CPlayerPrefs;

class CPlayerPrefsTest : public ::testing::Test, protected GameTestWorld {
protected:
    // The key name is followed directly by the salt in decimal, and the password is the hex text
    // of the hash. Each key therefore has its own password, and a sealed text moved to another key
    // cannot be opened there.
    static std::string Password(const std::string& key)
    {
        return engine::Sha256Hex(key + std::to_string(engine::CurrentCipherSettings().preferenceSalt));
    }

    // The stored text deciphered with the engine's primitives alone: pins the
    // on-disk form (salted SHA-256 password, UTF-16LE, Base64) independently
    // of the facade.
    std::optional<std::string> RawText(const std::string& key)
    {
        // Any step that fails gives nullopt: no text under the key, text that is not Base64, or
        // bytes that do not decrypt under this key's password.
        const auto stored = prefs().GetString(key);
        if (!stored) {
            return std::nullopt;
        }
        const auto sealed = engine::Base64Decode(*stored);
        if (!sealed) {
            return std::nullopt;
        }
        const auto plain = engine::Cipher::ForPassword(Password(key))->Decrypt(*sealed);
        return plain ? engine::DecodeUtf16Le(*plain) : std::nullopt;
    }

    // Store a text the way the facade would, so the cipher layer accepts it.
    void StoreRaw(const std::string& key, const std::string& text)
    {
        // The reverse order of RawText(): encode, seal, then Base64. The text itself is not
        // checked, so a test can store one that the typed setters would not write.
        const auto sealed = engine::Cipher::ForPassword(Password(key))->Encrypt(engine::EncodeUtf16Le(text));
        prefs().SetString(key, engine::Base64Encode(sealed));
    }
};

TEST_F(CPlayerPrefsTest, EveryTypeRoundTripsThroughTheCipher)
{
    // The default 99 is not among the values, so a read that failed and fell back to it could not
    // pass.
    for (const int value : {INT_MIN, -1, 0, 7, INT_MAX}) {
        CPlayerPrefs::SetInt("i", value);
        EXPECT_EQ(CPlayerPrefs::GetInt("i", 99), value);
        EXPECT_EQ(RawText("i"), std::to_string(value));
    }
    for (const long long value : {LLONG_MIN, -5LL, LLONG_MAX}) {
        CPlayerPrefs::SetLong("l", value);
        EXPECT_EQ(CPlayerPrefs::GetLong("l", 99), value);
    }
    // Includes 2^24 - 1, the largest finite float and the smallest positive one, where too few
    // digits would change the value. Bits are compared, so even the last one has to survive.
    for (const float value : {0.0f, -0.5f, 0.1f, 5000.0f, 16777215.0f, 3.4028235e38f, 1e-45f}) {
        CPlayerPrefs::SetFloat("f", value);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(CPlayerPrefs::GetFloat("f", 99.0f)), std::bit_cast<std::uint32_t>(value))
            << value;
    }
    for (const bool value : {true, false}) {
        // The opposite of the value serves as the default, so falling back to it would fail the
        // check.
        CPlayerPrefs::SetBool("b", value);
        EXPECT_EQ(CPlayerPrefs::GetBool("b", !value), value);
        EXPECT_EQ(RawText("b"), value ? "1" : "0");
    }
    // The last text has a two-byte and a four-byte UTF-8 character; the latter takes a surrogate
    // pair in UTF-16, so both conversions have to handle pairs.
    for (const std::string& value : {std::string(), std::string("{\"planes\":[1,2]}"), std::string("Fl\xC3\xBCg \xF0\x9F\x9B\xA9")}) {
        CPlayerPrefs::SetString("s", value);
        EXPECT_EQ(CPlayerPrefs::GetString("s", "default"), value);
        EXPECT_EQ(RawText("s"), value);
    }
}

TEST_F(CPlayerPrefsTest, FloatsAreWrittenShortestAndOldSevenDigitTextsStillRead)
{
    // The shortest text that reads back to the same float: 0.1f is written as "0.1", not with the
    // digits of its binary value. 12345678 is below 2^24 and so exact, and needs all eight digits.
    const struct {
        float value;
        const char* text;
    } written[] = {{5000.0f, "5000"}, {0.5f, "0.5"}, {0.1f, "0.1"}, {16777215.0f, "16777215"}, {12345678.0f, "12345678"}};
    for (const auto& w : written) {
        CPlayerPrefs::SetFloat("coin", w.value);
        EXPECT_EQ(RawText("coin"), w.text);
    }
    // Seven significant digits have already lost the end of 12345678; the read gives what the text
    // says, 12345680.
    StoreRaw("coin", "1.234568E+07");
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("coin"), 12345680.0f);
}

TEST_F(CPlayerPrefsTest, DamagedValuesReadAsAbsent)
{
    // Every way of damaging key "k" must look the same to a reader: as if the key were absent.
    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"tampered ciphertext",
         [this] {
             CPlayerPrefs::SetInt("k", 123);
             auto bytes = *engine::Base64Decode(*prefs().GetString("k"));
             // One flipped bit in the middle of the sealed bytes, put back as valid Base64, so the
             // failure has to come from the cipher layer and not from the decoding.
             bytes[bytes.size() / 2] ^= 0x01;
             prefs().SetString("k", engine::Base64Encode(bytes));
         }},
        {"not Base64", [this] { prefs().SetString("k", "not base64!"); }},
        {"truncated", [this] { prefs().SetString("k", "AAAA"); }},
        {"sealed under another key's password",
         [this] {
             // A sound sealed text, but its password was made from "other", so it does not open as
             // "k".
             CPlayerPrefs::SetInt("other", 123);
             prefs().SetString("k", *prefs().GetString("other"));
         }},
        {"unparsable deciphered text", [this] { StoreRaw("k", "12abc"); }},
        {"plain text left from the cipher-off mode", [this] { prefs().SetString("k", "123"); }},
        {"native int slot", [this] { prefs().SetInt("k", 123); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Removes what the previous case left behind, so that each kind of damage stands alone.
        CPlayerPrefs::DeleteAll();
        damage.apply();
        EXPECT_EQ(CPlayerPrefs::GetInt("k", 42), 42);
        EXPECT_EQ(CPlayerPrefs::GetLong("k", 42), 42);
        EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("k", 4.5f), 4.5f);
        // Asked with both defaults, because a reader that returned a fixed true or false would
        // pass one of them.
        EXPECT_TRUE(CPlayerPrefs::GetBool("k", true));
        EXPECT_FALSE(CPlayerPrefs::GetBool("k", false));
    }
    // A string takes any deciphered text; only undecipherable ones fall back.
    prefs().SetString("s", "not base64!");
    EXPECT_EQ(CPlayerPrefs::GetString("s", "fallback"), "fallback");
}

TEST_F(CPlayerPrefsTest, BoolIsTrueOnlyForOne)
{
    for (const int stored : {2, -1, 0}) {
        // Bools and ints share one stored form, so an int can be read as a bool. The default is
        // true here, which shows that 2 and -1 count as present and false, not as unreadable.
        CPlayerPrefs::SetInt("flag", stored);
        EXPECT_FALSE(CPlayerPrefs::GetBool("flag", true)) << stored;
    }
    CPlayerPrefs::SetInt("flag", 1);
    EXPECT_TRUE(CPlayerPrefs::GetBool("flag", false));
}

TEST_F(CPlayerPrefsTest, DoublesArePlainRoundTripText)
{
    for (const double value : {0.1, -3600.5, 1780315200.123456, 1e300}) {
        CPlayerPrefs::SetDouble("t", value);
        EXPECT_EQ(CPlayerPrefs::GetDouble("t", 7.0), value);
        // The store holds exactly the text of DoubleToString(), even though the cipher is on.
        EXPECT_EQ(prefs().GetString("t"), CPlayerPrefs::DoubleToString(value)) << "never enciphered";
    }
    EXPECT_EQ(CPlayerPrefs::DoubleToString(0.1), "0.1");
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("absent", 7.25), 7.25);
    prefs().SetString("empty", "");
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("empty", 7.25), 0.0);
    prefs().SetString("junk", "12:00");
    // GetDouble() gives the caller's default for text that is no number, while StringToDouble()
    // has no default to give and returns 0.
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("junk", 7.25), 7.25);
    EXPECT_DOUBLE_EQ(CPlayerPrefs::StringToDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(CPlayerPrefs::StringToDouble("junk"), 0.0);
}

TEST_F(CPlayerPrefsTest, CipherOffUsesTheNativeSlotsAndTheModesDoNotMix)
{
    // Written while the cipher is on, to be read after the switch below.
    CPlayerPrefs::SetInt("enciphered", 5);
    CPlayerPrefs::useRijndael(false);
    CPlayerPrefs::SetInt("i", 5);
    CPlayerPrefs::SetBool("b", true);
    CPlayerPrefs::SetFloat("f", 2.5f);
    CPlayerPrefs::SetString("s", "plain");
    // Read from the store directly: each type lands in its native slot, and a bool takes the int
    // slot as 1.
    EXPECT_EQ(prefs().GetInt("i"), 5);
    EXPECT_EQ(prefs().GetInt("b"), 1);
    EXPECT_EQ(prefs().GetFloat("f"), 2.5f);
    EXPECT_EQ(prefs().GetString("s"), "plain");
    EXPECT_EQ(CPlayerPrefs::GetInt("i"), 5);
    EXPECT_TRUE(CPlayerPrefs::GetBool("b", false));
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(CPlayerPrefs::GetInt("enciphered", -1), -1) << "an enciphered text is no int";

    CPlayerPrefs::useRijndael(true);
    // The native values are still in the store, but with the cipher on they are no sealed text, so
    // each read gives its default.
    EXPECT_EQ(CPlayerPrefs::GetInt("i", -1), -1);
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("f", -1.0f), -1.0f);
    EXPECT_EQ(CPlayerPrefs::GetString("s", "default"), "default");
}

// The facade keeps what it last deciphered; whatever replaces the stored
// text, by whichever path, must be read afresh.
TEST_F(CPlayerPrefsTest, AReadSeesEveryChangeMadeBehindIt)
{
    // One way of replacing the stored text of "k". An `expected` of -1 means the key must read as
    // absent afterwards, since that is the default passed to GetInt().
    struct Change {
        const char* name;
        std::function<void()> apply;
        int expected; // what GetInt("k", -1) reads after it
    };
    const Change changes[] = {
        {"written through the facade", [] { CPlayerPrefs::SetInt("k", 2); }, 2},
        {"written into the store by another writer", [this] { StoreRaw("k", "3"); }, 3},
        {"restored from an archive",
         [] {
             Vantorel::SaveArchive::Restore(
                 {{"k", {engine::PrefStore::Value(std::string("4")), true}}});
         },
         4},
        {"damaged in the store", [this] { prefs().SetString("k", "AAAA"); }, -1},
        {"deleted", [] { CPlayerPrefs::DeleteKey("k"); }, -1},
        {"every key deleted", [] { CPlayerPrefs::DeleteAll(); }, -1},
        {"the store set aside",
         [this] {
             std::string error;
             ASSERT_TRUE(prefs().SetAside("test", error).has_value()) << error;
         },
         -1},
        {"other cipher settings",
         [] {
             // The stored text stays the same and only the key material differs. A remembered
             // value matched against the text alone would wrongly still read as 1.
             engine::CipherSettings other = engine::CurrentCipherSettings();
             other.keyMaterial += " elsewhere";
             engine::SetCipherSettings(other);
         },
         -1},
    };
    const engine::CipherSettings original = engine::CurrentCipherSettings();
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        // The write and the read come before the change, so that the facade has a deciphered value
        // it could wrongly return afterwards.
        CPlayerPrefs::SetInt("k", 1);
        ASSERT_EQ(CPlayerPrefs::GetInt("k", -1), 1);
        change.apply();
        EXPECT_EQ(CPlayerPrefs::GetInt("k", -1), change.expected);
        // Cipher settings are global: without this, the changed ones would stay in force for later
        // cases and tests.
        engine::SetCipherSettings(original);
    }
}

// A value changed in the file while the store is open is not seen: the store
// reads the file once and its own next write of the key wins. Opened again,
// the file is read afresh, and a tampered value reads as absent.
TEST_F(CPlayerPrefsTest, AValueTamperedOnDiskIsReadAfreshWhenTheStoreIsOpenedAgain)
{
    CPlayerPrefs::SetInt("k", 1);
    CPlayerPrefs::SetInt("other", 2);
    // The rows must be in the file before the UPDATE below, which changes only rows that exist.
    CPlayerPrefs::Save();
    ASSERT_EQ(CPlayerPrefs::GetInt("k", -1), 1);
    {
        // A second connection beside the open store; the block ends its life before Reopen().
        engine::SqliteDatabase db;
        ASSERT_TRUE(db.Open(prefs().File(), SQLITE_OPEN_READWRITE));
        // Another key's sealed text and digest: a sound row that does not decipher under "k".
        ASSERT_TRUE(db.Exec("UPDATE prefs SET value = (SELECT value FROM prefs WHERE key = 'other') WHERE key = 'k'"));
    }
    EXPECT_EQ(CPlayerPrefs::GetInt("k", -1), 1);
    Reopen();
    EXPECT_EQ(CPlayerPrefs::GetInt("k", -1), -1);
    // The row that was only copied from is untouched and still opens under its own key.
    EXPECT_EQ(CPlayerPrefs::GetInt("other", -1), 2);
}

TEST_F(CPlayerPrefsTest, WritingTheValueAKeyHoldsChangesNothing)
{
    CPlayerPrefs::SetInt("k", 7);
    CPlayerPrefs::Save();
    const auto stored = prefs().GetString("k");
    CPlayerPrefs::SetInt("k", 7);
    EXPECT_EQ(prefs().GetString("k"), stored);
    // Setting an equal value leaves nothing waiting to be written, so repeated setters cost no
    // disk work.
    EXPECT_EQ(prefs().PendingCount(), 0u);
    CPlayerPrefs::SetInt("k", 8);
    EXPECT_NE(prefs().GetString("k"), stored);
    EXPECT_EQ(CPlayerPrefs::GetInt("k"), 8);
    // A damaged value is written again even when the new one is what it used to hold.
    prefs().SetString("k", "AAAA");
    // 8 is the value last set through the facade, so a setter that compared only with its
    // remembered value would skip this write and leave the damage in place.
    CPlayerPrefs::SetInt("k", 8);
    EXPECT_EQ(RawText("k"), "8");
}

TEST_F(CPlayerPrefsTest, SaltIsPartOfThePassword)
{
    CPlayerPrefs::SetInt("k", 1234);
    // The salt goes into the password, so the text stored under the old salt no longer opens. The
    // stored text itself is not touched.
    CPlayerPrefs::setSalt(engine::CurrentCipherSettings().preferenceSalt + 1);
    EXPECT_EQ(CPlayerPrefs::GetInt("k", -1), -1);
    // setSalt() changes the facade's salt and not the engine's settings, which is why the original
    // can be taken from there again; the old value then reads as before.
    CPlayerPrefs::setSalt(engine::CurrentCipherSettings().preferenceSalt);
    EXPECT_EQ(CPlayerPrefs::GetInt("k", -1), 1234);
}

TEST_F(CPlayerPrefsTest, KeysAndDeletion)
{
    EXPECT_FALSE(CPlayerPrefs::HasKey("a"));
    CPlayerPrefs::SetInt("a", 1);
    CPlayerPrefs::SetDouble("b", 2.0);
    EXPECT_TRUE(CPlayerPrefs::HasKey("a"));
    CPlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(CPlayerPrefs::HasKey("a"));
    EXPECT_TRUE(CPlayerPrefs::HasKey("b"));
    // Removes the plain-text double as well as enciphered values.
    CPlayerPrefs::DeleteAll();
    EXPECT_FALSE(CPlayerPrefs::HasKey("b"));
}

TEST_F(CPlayerPrefsTest, NothingBoundMeansDefaultsAndNoWrites)
{
    // Without a store every setter, deletion and Save() has to do nothing, and every getter has to
    // return the default it is given.
    CPlayerPrefs::Bind(nullptr);
    EXPECT_EQ(CPlayerPrefs::Store(), nullptr);
    CPlayerPrefs::SetInt("i", 5);
    CPlayerPrefs::SetDouble("d", 5.0);
    CPlayerPrefs::SetString("s", "x");
    CPlayerPrefs::DeleteKey("i");
    CPlayerPrefs::DeleteAll();
    CPlayerPrefs::Save();
    EXPECT_FALSE(CPlayerPrefs::HasKey("i"));
    EXPECT_EQ(CPlayerPrefs::GetInt("i", 3), 3);
    EXPECT_EQ(CPlayerPrefs::GetLong("i", 3), 3);
    EXPECT_FLOAT_EQ(CPlayerPrefs::GetFloat("i", 3.0f), 3.0f);
    EXPECT_TRUE(CPlayerPrefs::GetBool("i", true));
    EXPECT_EQ(CPlayerPrefs::GetString("s", "d"), "d");
    EXPECT_DOUBLE_EQ(CPlayerPrefs::GetDouble("d", 3.0), 3.0);
    // Binds the store again and shows that the calls made in between were dropped, not kept for
    // later.
    CPlayerPrefs::Bind(&prefs());
    EXPECT_FALSE(prefs().HasKey("i"));
}

TEST_F(CPlayerPrefsTest, ValuesSurviveARestart)
{
    CPlayerPrefs::SetInt("i", -17);
    CPlayerPrefs::SetFloat("f", 16777215.0f);
    CPlayerPrefs::SetString("s", "[{\"level\":3}]");
    CPlayerPrefs::SetDouble("d", 1780315200.5);
    // No Save() comes first: what was just set must still be there once the store has been opened
    // again.
    Reopen();
    EXPECT_EQ(CPlayerPrefs::GetInt("i"), -17);
    EXPECT_EQ(CPlayerPrefs::GetFloat("f"), 16777215.0f);
    EXPECT_EQ(CPlayerPrefs::GetString("s"), "[{\"level\":3}]");
    EXPECT_EQ(CPlayerPrefs::GetDouble("d"), 1780315200.5);
}

} // namespace
