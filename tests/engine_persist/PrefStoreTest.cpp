/*
 * Runs a preference store against a real SQLite file in a per-test folder and checks what comes
 * back after the store is closed and a second one opens the same path. Most tests write inside a
 * block or reset the pointer, because the end of the store's life is what closes the file before
 * it is read again. Where the store's own view is not enough, a raw SQLite connection or the
 * file's bytes, size and time serve as the witness. Several tests end by requiring an empty log,
 * so a load or flush that succeeds with a complaint fails too.
 */
#include "engine/persist/PrefStore.h"

#include "PersistTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using engine::PrefStore;

// File() gives the same path on each call, so a later Open() in a test reads what an earlier store
// left. The returned pointer owns the store, and letting it go out of scope closes it.
class PrefStoreTest : public persist_test::PersistTest {
protected:
    [[nodiscard]] std::filesystem::path File() const { return dir / "prefs.db"; }
    [[nodiscard]] std::unique_ptr<PrefStore> Open() const { return PrefStore::Open(File()); }
};

// Values compare by bits, so -0 and NaN count as kept only when kept exactly.
bool SameBits(const PrefStore& store, const std::string& key, const PrefStore::Value& expected)
{
    if (const auto* number = std::get_if<int>(&expected)) {
        // The getter's result is an optional, and an empty one never equals a number, so a missing
        // key or a value of another type gives false here without a separate check.
        return store.GetInt(key) == *number;
    }
    if (const auto* real = std::get_if<float>(&expected)) {
        const auto got = store.GetFloat(key);
        // A plain == would accept 0 for -0 and would reject a NaN that was kept perfectly;
        // comparing the 32-bit patterns gets both right.
        return got && std::bit_cast<std::uint32_t>(*got) == std::bit_cast<std::uint32_t>(*real);
    }
    return store.GetString(key) == std::get<std::string>(expected);
}

TEST_F(PrefStoreTest, ValuesSurviveCloseAndReopen)
{
    // The list gathers the ends of each type's range and text that careless binding would cut or
    // alter. The text with a NUL inside is built with its length, 3, since the literal alone would
    // stop after "a". The empty string appears both as a value and as a key, and both must be
    // kept.
    const std::vector<std::pair<std::string, PrefStore::Value>> values = {
        {"num_of_places", 4},
        {"int_min", INT_MIN},
        {"int_max", INT_MAX},
        {"coin", 5000.0f},
        {"negative_zero", -0.0f},
        {"float_max", FLT_MAX},
        {"denormal", std::numeric_limits<float>::denorm_min()},
        {"not_a_number", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"empty", std::string()},
        {"saved_list_planes", std::string(R"({"listPlanes":[],"listBoxes":[]})")},
        {"non_ascii \xe6\x97\xa5", std::string("\xe2\x9c\x88 caf\xc3\xa9")},
        {"embedded_nul", std::string("a\0b", 3)},
        {"large", std::string(200000, 'x')},
        {"", 1},
    };
    {
        auto store = Open();
        for (const auto& [key, value] : values) {
            std::visit(
                [&, &k = key](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        store->SetInt(k, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        store->SetFloat(k, v);
                    } else {
                        store->SetString(k, v);
                    }
                },
                value);
        }
        ASSERT_TRUE(store->Flush());
    }
    // The first store is gone by now, so what is read here can only come from the file.
    const auto reopened = Open();
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened->HasKey(key)) << key;
        EXPECT_TRUE(SameBits(*reopened, key, value)) << key;
    }
    EXPECT_FALSE(reopened->HasKey("absent"));
    std::vector<std::string> keys = reopened->Keys();
    std::vector<std::string> expectedKeys;
    for (const auto& entry : values) {
        expectedKeys.push_back(entry.first);
    }
    // The order of Keys() is not part of the test, so both lists are sorted first. Comparing whole
    // vectors also catches a key listed twice, which a lookup for each key would miss.
    std::sort(keys.begin(), keys.end());
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(keys, expectedKeys);
    EXPECT_TRUE(LogLines().empty());
}

// The digest each row carries, worked out byte by byte: FNV-1a over the key's
// length (8 bytes, little-endian), the key, the value's type (0 int, 1 float,
// 2 string, 8 bytes), then the int's or float's 32 bits (8 bytes) or the text.
std::int64_t ReferenceDigest(const std::string& key, const PrefStore::Value& value)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // FNV-1a mixes the byte in before it multiplies; the other order gives a different hash. The
    // product wraps modulo 2^64, which unsigned arithmetic defines.
    auto byte = [&hash](unsigned char b) { hash = (hash ^ b) * 0x100000001b3ULL; };
    auto number = [&byte](std::uint64_t n) {
        for (int i = 0; i < 8; ++i) {
            // The lowest byte goes first whatever the machine's own byte order. A length of 650,
            // which is 0x28A, feeds 8A, 02 and then six zero bytes.
            byte(static_cast<unsigned char>(n >> (8 * i)));
        }
    };
    number(key.size());
    for (const char c : key) {
        byte(static_cast<unsigned char>(c));
    }
    // The type's number is the variant's index, so changing the order of the alternatives in
    // PrefStore::Value would change the digest of existing rows.
    number(value.index());
    if (const auto* i = std::get_if<int>(&value)) {
        // The step through 32 bits keeps the upper four bytes zero. -3 becomes 0x00000000FFFFFFFD;
        // widened straight to 64 bits it would carry its sign along as four FF bytes and give
        // another digest.
        number(static_cast<std::uint32_t>(*i));
    } else if (const auto* f = std::get_if<float>(&value)) {
        number(std::bit_cast<std::uint32_t>(*f));
    } else {
        for (const char c : std::get<std::string>(value)) {
            byte(static_cast<unsigned char>(c));
        }
    }
    // SQLite integers are signed 64-bit, so the hash is stored with the same bits and may read as
    // negative.
    return static_cast<std::int64_t>(hash);
}

// Files written by earlier builds must still read as sound, and files written
// now must read in them: the digests are part of the file's format.
TEST_F(PrefStoreTest, RowsCarryTheDigestsOfTheFileFormat)
{
    std::vector<std::pair<std::string, PrefStore::Value>> rows = {{"coin", 5100.0f}, {"num_of_slot", -3}};
    // The lengths lie on and beside multiples of eight, where a digest that takes several bytes at
    // a time could mishandle the tail, with one long text added.
    for (const std::size_t length : {0, 1, 7, 8, 9, 16, 23, 650}) {
        std::string text(length, 'a');
        for (std::size_t i = 0; i < length; ++i) {
            // The values wrap at 256: 200, then 261 as 5, then 66. As 61 is odd, the 650-byte text
            // holds every byte value, including a NUL at index 152, so neither the binding nor the
            // digest may stop at a zero.
            text[i] = static_cast<char>(i * 61 + 200);
        }
        rows.emplace_back("text_" + std::to_string(length), text);
    }
    {
        auto store = Open();
        for (const auto& [key, value] : rows) {
            if (const auto* i = std::get_if<int>(&value)) {
                store->SetInt(key, *i);
            } else if (const auto* f = std::get_if<float>(&value)) {
                store->SetFloat(key, *f);
            } else {
                store->SetString(key, std::get<std::string>(value));
            }
        }
        ASSERT_TRUE(store->Flush());
    }
    engine::SqliteDatabase db;
    ASSERT_TRUE(db.Open(File(), SQLITE_OPEN_READWRITE));
    for (const auto& [key, value] : rows) {
        // The statement lives for one pass of the loop, so none is still open when the connection
        // is closed further down. Parameters count from 1, while the result columns read below
        // count from 0.
        engine::SqliteStatement digest = db.Prepare("SELECT digest FROM prefs WHERE key = ?1");
        ASSERT_TRUE(digest);
        digest.BindText(1, key);
        ASSERT_EQ(digest.Step(), SQLITE_ROW) << key;
        EXPECT_EQ(sqlite3_column_int64(digest.Get(), 0), ReferenceDigest(key, value)) << key;
    }

    // The same rows as an earlier build would have left them.
    ASSERT_TRUE(db.Exec("DELETE FROM prefs"));
    for (const auto& [key, value] : rows) {
        engine::SqliteStatement insert = db.Prepare("INSERT INTO prefs (key, value, digest) VALUES (?1, ?2, ?3)");
        ASSERT_TRUE(insert);
        insert.BindText(1, key);
        if (const auto* i = std::get_if<int>(&value)) {
            insert.BindInt(2, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            const auto bits = std::bit_cast<std::uint32_t>(*f);
            // A float is kept as a four-byte blob, lowest byte first, while an int goes in as an
            // integer and a string as text. 5100.0f has the bits 0x459F6000 and is stored as 00 60
            // 9F 45.
            const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
            insert.BindBlob(2, bytes, 4);
        } else {
            insert.BindText(2, std::get<std::string>(value));
        }
        insert.BindInt(3, ReferenceDigest(key, value));
        ASSERT_EQ(insert.Run(), SQLITE_DONE) << key;
    }
    db.Close();
    const auto reopened = Open();
    for (const auto& [key, value] : rows) {
        EXPECT_TRUE(SameBits(*reopened, key, value)) << key;
    }
    EXPECT_TRUE(LogLines().empty()); // nothing was found damaged
}

TEST_F(PrefStoreTest, ChangesNotFlushedAreWrittenOnClose)
{
    // The temporary store dies at the end of this statement with no call to Flush, so its closing
    // has to do the writing. The next line reads through a new store.
    Open()->SetInt("e_point", 12);
    EXPECT_EQ(Open()->GetInt("e_point"), 12);
}

TEST_F(PrefStoreTest, AKeyHoldsOneTypeAndAGetOfAnotherTypeIsEmpty)
{
    {
        auto store = Open();
        // The same key gets 5, 5.0f and "5" in turn, values that would convert into one another
        // easily, so a getter that converts instead of returning empty is caught.
        store->SetInt("k", 5);
        EXPECT_EQ(store->GetInt("k"), 5);
        EXPECT_FALSE(store->GetFloat("k").has_value());
        EXPECT_FALSE(store->GetString("k").has_value());

        store->SetFloat("k", 5.0f);
        EXPECT_FALSE(store->GetInt("k").has_value());
        EXPECT_EQ(store->GetFloat("k"), 5.0f);

        store->SetString("k", "5");
        EXPECT_FALSE(store->GetFloat("k").has_value());
        ASSERT_TRUE(store->Flush());
    }
    const auto reopened = Open();
    // One row per key is left: the last type set wins, and the earlier int must not come back from
    // the file.
    EXPECT_EQ(reopened->GetString("k"), "5");
    EXPECT_FALSE(reopened->GetInt("k").has_value());
}

// Equality covers all four members. The modification time catches a rewrite that puts the very
// same bytes back, which size and content would not show.
struct FileState {
    bool exists;
    std::uintmax_t size;
    std::int64_t modifiedNs;
    std::string bytes;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::filesystem::path& file)
{
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat info {};
    // Any failure of stat counts as a file that is not there, with the other members zeroed so
    // that two such states compare equal.
    if (stat(file.c_str(), &info) != 0) {
        return {false, 0, 0, {}};
    }
    return {true, static_cast<std::uintmax_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
        persist_test::ReadBytes(file)};
}

TEST_F(PrefStoreTest, OnlyChangedValuesAreWritten)
{
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("b", "mine");
    store->SetFloat("c", 0.5f);
    ASSERT_TRUE(store->Flush());

    auto wal = File();
    // += appends to the name itself and gives "prefs.db-wal", the name SQLite uses for its log; /
    // would have made a path below the file.
    wal += "-wal";
    const FileState dbBefore = StateOf(File());
    const FileState walBefore = StateOf(wal);
    // Two missing files would compare equal, so without this check the later comparison of the log
    // could pass while proving nothing.
    ASSERT_TRUE(walBefore.exists);
    // Setting a value equal to the held one, or deleting a key that is not there, must leave
    // nothing pending. The Flush that follows then reports success without touching either file.
    store->SetInt("a", 1);
    store->SetString("b", "mine");
    store->SetFloat("c", 0.5f);
    store->DeleteKey("never set");
    EXPECT_EQ(store->PendingCount(), 0u);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(StateOf(File()), dbBefore);
    EXPECT_EQ(StateOf(wal), walBefore);

    // Another writer removes "b"; a flush of "a" alone must not put "b" back.
    {
        engine::SqliteDatabase other;
        ASSERT_TRUE(other.Open(File(), SQLITE_OPEN_READWRITE));
        ASSERT_TRUE(other.Exec("DELETE FROM prefs WHERE key = 'b'"));
    }
    store->SetInt("a", 2);
    EXPECT_EQ(store->PendingCount(), 1u);
    ASSERT_TRUE(store->Flush());
    store.reset();

    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("a"), 2);
    EXPECT_FALSE(reopened->HasKey("b"));
    EXPECT_EQ(reopened->GetFloat("c"), 0.5f);
}

// Every lap commits the same page again: the log must be folded in and start
// over every so many commits, and a reader holding a snapshot meanwhile (the
// save export) must not make a commit fail.
TEST_F(PrefStoreTest, TheLogStaysShortOverManyCommitsWithOrWithoutAReader)
{
    auto store = Open();
    auto wal = File();
    wal += "-wal";
    int value = 0;
    // The counter runs on across calls, so each lap has new values to write; repeated ones would
    // leave nothing to commit. The ASSERT inside returns from the lambda only, so a failure ends
    // the laps but not the test.
    auto commit = [&](int times) {
        for (int i = 0; i < times; ++i) {
            store->SetInt("laps", ++value);
            store->SetFloat("coin", static_cast<float>(value));
            ASSERT_TRUE(store->Flush()) << value;
        }
    };
    // The frames of a folded log are reused: at most a fold's worth and one
    // commit's own frames, plus the log's header.
    constexpr std::uintmax_t FRAME_BYTES = 4096 + 24;
    // A frame is a 4096-byte page with a 24-byte header, and the log's own header is 32 bytes. If
    // the fold came after 100 frames, the limit would be 104 * 4120 + 32 = 428512 bytes.
    constexpr std::uintmax_t MOST = (PrefStore::LOG_FRAMES_BEFORE_FOLD + 4) * FRAME_BYTES + 32;
    commit(6 * PrefStore::LOG_FRAMES_BEFORE_FOLD);
    EXPECT_LE(std::filesystem::file_size(wal), MOST);

    engine::SqliteDatabase reader;
    ASSERT_TRUE(reader.Open(File(), SQLITE_OPEN_READONLY));
    // BEGIN alone takes no snapshot; the first read does. The SELECT below is stepped for that,
    // and its block ends the statement while the transaction keeps the snapshot open.
    ASSERT_TRUE(reader.Exec("BEGIN"));
    {
        engine::SqliteStatement read = reader.Prepare("SELECT count(*) FROM prefs");
        ASSERT_EQ(read.Step(), SQLITE_ROW);
    }
    commit(2 * PrefStore::LOG_FRAMES_BEFORE_FOLD);
    ASSERT_TRUE(reader.Exec("COMMIT"));
    reader.Close();
    // The first commit after the reader is gone still adds to the log (the
    // last fold stopped at the reader's snapshot) and folds all of it.
    const std::uintmax_t grown = std::filesystem::file_size(wal) + 4 * FRAME_BYTES;
    commit(3 * PrefStore::LOG_FRAMES_BEFORE_FOLD);
    // SQLite reuses a folded log from its start without having to shrink the file, so the size
    // remembers the growth under the reader. The limit is therefore the larger of that size and
    // the usual one.
    EXPECT_LE(std::filesystem::file_size(wal), std::max(grown, MOST));
    EXPECT_TRUE(LogLines().empty());
    store.reset();

    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("laps"), value);
    EXPECT_EQ(reopened->GetFloat("coin"), static_cast<float>(value));
}

TEST_F(PrefStoreTest, DeletesPersist)
{
    {
        auto store = Open();
        store->SetInt("keep", 1);
        store->SetInt("drop", 2);
        ASSERT_TRUE(store->Flush());
        // "drop" is already in the file, so the delete has to reach the disk as a change of its
        // own, not merely cancel a pending write.
        store->DeleteKey("drop");
        EXPECT_FALSE(store->HasKey("drop"));
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("keep"), 1);
        EXPECT_FALSE(store->HasKey("drop"));
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("keep"));
        // Set after DeleteAll in the same flush: the clear comes first.
        store->SetInt("after", 3);
        ASSERT_TRUE(store->Flush());
    }
    const auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("keep"));
    EXPECT_EQ(reopened->GetInt("after"), 3);
}

TEST_F(PrefStoreTest, AFolderThatIsNotThereGivesAStoreInMemoryThatLaterFlushes)
{
    const auto file = dir / "later" / "prefs.db";
    auto store = PrefStore::Open(file);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("could not be created"), std::string::npos) << LogLines()[0];
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // The failed flush adds a second log line and keeps the change pending, so the value is not
    // lost.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(LogLines().size(), 2u);
    EXPECT_EQ(store->PendingCount(), 1u);

    std::filesystem::create_directories(file.parent_path());
    // Once the folder exists, the same store creates its file on the next flush; it need not be
    // opened again.
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(PrefStore::Open(file)->GetInt("a"), 1);
}

} // namespace
