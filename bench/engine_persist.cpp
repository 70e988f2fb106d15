// The enciphered preference path and the store's flush, each beside the raw
// primitive it is built on, with the ratio and its target printed at the end;
// and the backup a pause makes of a store of the game's size.

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/format/NumberParse.h"
#include "engine/persist/Base64.h"
#include "engine/persist/Cipher.h"
#include "engine/persist/CipherSettings.h"
#include "engine/persist/PrefStore.h"
#include "engine/persist/Sha256.h"
#include "engine/persist/SqliteDatabase.h"
#include "engine/persist/Utf16Le.h"

#include "support/Figures.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr const char* KEY = "plane_price_3";
// Five digits, so ten bytes once encoded as UTF-16. The sealed form adds a nonce and a tag to
// that.
constexpr int VALUE = 10800;
constexpr int FLUSHED_ROWS = 10;
// The clock stamp that every flush during play writes with its rows.
constexpr const char* STAMP_KEY = "offline_earning_time";

// Lets a unique_ptr own an OpenSSL context, so World releases its two contexts without any call in
// its destructor.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The same key the cipher derives, for the raw side.
std::array<unsigned char, 32> DeriveKey(const std::string& password)
{
    // Password and key material are joined, then stretched with PBKDF2 over SHA-256 into the 32
    // bytes AES-256 takes. Salt and iteration count come from the current settings, so the raw
    // side follows when they change.
    const auto& settings = engine::CurrentCipherSettings();
    const std::string secret = password + settings.keyMaterial;
    std::array<unsigned char, 32> key{};
    PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()),
        reinterpret_cast<const unsigned char*>(settings.cipherSalt.data()),
        static_cast<int>(settings.cipherSalt.size()), settings.iterations, EVP_sha256(), 32, key.data());
    return key;
}

// Sets the cipher and the key but no nonce. The timed loops then pass just a nonce, which keeps
// the key schedule out of their cost. encrypt is 1 for sealing and 0 for opening.
Context KeyedContext(const std::array<unsigned char, 32>& key, int encrypt)
{
    Context context(EVP_CIPHER_CTX_new());
    EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nullptr, encrypt);
    return context;
}

// The state the benchmarks share: a PrefStore with its cipher, and beside it the raw counterparts,
// which are a map of sealed values, two keyed contexts and a hand-written SQLite file. Both sides
// start from the same sealed value and the same 201 keys, so a ratio compares the code paths and
// not the data.
struct World {
    std::filesystem::path dir;
    std::unique_ptr<engine::PrefStore> store;
    std::string password;
    std::shared_ptr<engine::Cipher> cipher;
    std::vector<std::uint8_t> sealed;
    std::unordered_map<std::string, std::vector<std::uint8_t>> rawValues;
    Context rawDecrypt;
    Context rawEncrypt;
    engine::SqliteDatabase rawDb;
    engine::SqliteStatement rawBegin;
    engine::SqliteStatement rawUpsert;
    engine::SqliteStatement rawCommit;

    World()
    {
        engine::PlatformLog().SetEchoToStderr(false);
        // mkdtemp replaces the X's in place, so after the call this string is the path of the new
        // folder.
        std::string pattern = (std::filesystem::temp_directory_path() / "skyfleet-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        dir = pattern;
        store = engine::PrefStore::Open(dir / "prefs.db");
        // The password belongs to one preference: the SHA-256 of its key name followed by the
        // salt. EncipheredIntGetWithPassword rebuilds the same text to reach the same cipher.
        password = engine::Sha256Hex(std::string(KEY) + std::to_string(engine::CurrentCipherSettings().preferenceSalt));
        cipher = engine::Cipher::ForPassword(password);
        sealed = cipher->Encrypt(engine::EncodeUtf16Le(std::to_string(VALUE)));
        // The filler rows hold the same sealed value as the measured key. They give the lookups
        // and the b-tree some size, and the flush benchmarks later overwrite ten of them.
        for (int i = 0; i < 200; ++i) {
            store->SetString("filler_" + std::to_string(i), engine::Base64Encode(sealed));
        }
        store->SetString(KEY, engine::Base64Encode(sealed));
        (void)store->Flush();

        // Derived once, here, because the key stretching would swamp the few microseconds the raw
        // loops measure.
        const auto key = DeriveKey(password);
        rawDecrypt = KeyedContext(key, 0);
        rawEncrypt = KeyedContext(key, 1);
        rawValues[KEY] = sealed;
        for (int i = 0; i < 200; ++i) {
            rawValues["filler_" + std::to_string(i)] = sealed;
        }

        // The same schema and settings as the store, written by hand.
        (void)rawDb.Open(dir / "raw.db", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        (void)rawDb.Exec("PRAGMA journal_mode = WAL");
        (void)rawDb.Exec("PRAGMA synchronous = NORMAL");
        // Uses the store's own limit, so automatic folding of the log falls due at the same number
        // of frames on both sides.
        sqlite3_wal_autocheckpoint(rawDb.Get(), engine::PrefStore::LOG_FRAMES_BEFORE_FOLD);
        (void)rawDb.Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value, digest INTEGER NOT NULL) "
                       "WITHOUT ROWID");
        // IMMEDIATE takes the write lock at the start and not at the first write. The three
        // statements are prepared once and run again for each transaction, so parsing SQL is no
        // part of the raw figure.
        rawBegin = rawDb.Prepare("BEGIN IMMEDIATE");
        // A key that is already there is updated and does not fail on the primary key, so the
        // benchmarks can write the same rows round after round.
        rawUpsert = rawDb.Prepare("INSERT INTO prefs (key, value, digest) VALUES (?1, ?2, ?3) ON CONFLICT (key) "
                                  "DO UPDATE SET value = excluded.value, digest = excluded.digest");
        rawCommit = rawDb.Prepare("COMMIT");
        // The same rows the store holds, so both files have b-trees of one depth.
        (void)rawBegin.Run();
        for (int i = 0; i < 200; ++i) {
            rawUpsert.BindText(1, "filler_" + std::to_string(i));
            rawUpsert.BindText(2, engine::Base64Encode(sealed));
            // The column is NOT NULL and needs some integer. The raw side computes no digest, so
            // whatever the store spends on its own shows up in the ratio.
            rawUpsert.BindInt(3, i);
            (void)rawUpsert.Run();
        }
        rawUpsert.BindText(1, KEY);
        rawUpsert.BindText(2, engine::Base64Encode(sealed));
        rawUpsert.BindInt(3, 0);
        (void)rawUpsert.Run();
        (void)rawCommit.Run();
    }

    // The order matters: the statements go before the database closes, because SQLite does not
    // fully close a connection that still has live statements, and both databases are let go
    // before their folder is removed.
    ~World()
    {
        store.reset();
        rawBegin = {};
        rawUpsert = {};
        rawCommit = {};
        rawDb.Close();
        // The overload with an error_code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

// Built on first use, ahead of the caller's timed loop, and kept until the program exits. What one
// benchmark writes is therefore still there for the next.
World& TheWorld()
{
    static World world;
    return world;
}

// Times the whole read path: store lookup, Base64, decryption, UTF-16 to UTF-8, and parsing. The
// results are dereferenced unchecked in the loop, and the value is compared once afterwards,
// outside the timing.
void EncipheredIntGet(benchmark::State& state)
{
    World& w = TheWorld();
    for (auto _ : state) {
        const auto text = w.store->GetString(KEY);
        const auto sealed = engine::Base64Decode(*text);
        const auto plain = w.cipher->Decrypt(*sealed);
        const auto utf8 = engine::DecodeUtf16Le(*plain);
        auto value = engine::format::ParseInt(*utf8);
        benchmark::DoNotOptimize(value);
    }
    // This holds while the key still has its first value. EncipheredIntSet may leave 10801 there,
    // so it has to be registered after this benchmark.
    if (engine::format::ParseInt(*engine::DecodeUtf16Le(*w.cipher->Decrypt(*engine::Base64Decode(*w.store->GetString(KEY)))))
        != VALUE) {
        state.SkipWithError("the enciphered value did not read back");
    }
}
BENCHMARK(EncipheredIntGet);

// What the game's facade adds on each access: the key's password and the cache lookup.
void EncipheredIntGetWithPassword(benchmark::State& state)
{
    World& w = TheWorld();
    // The salt's text is made once outside the loop, so the loop pays for joining, hashing and the
    // cipher lookup but not for formatting the number.
    const std::string salt = std::to_string(engine::CurrentCipherSettings().preferenceSalt);
    for (auto _ : state) {
        const auto cipher = engine::Cipher::ForPassword(engine::Sha256Hex(KEY + salt));
        const auto text = w.store->GetString(KEY);
        const auto sealed = engine::Base64Decode(*text);
        const auto plain = cipher->Decrypt(*sealed);
        const auto utf8 = engine::DecodeUtf16Le(*plain);
        auto value = engine::format::ParseInt(*utf8);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(EncipheredIntGetWithPassword);

// The floor for the enciphered get: one map lookup and one AES-GCM decryption on a context that
// already has its key, with no Base64, text conversion or parsing.
void RawDecryptAndLookup(benchmark::State& state)
{
    World& w = TheWorld();
    std::array<unsigned char, 64> out{};
    std::array<unsigned char, engine::Cipher::TAG_BYTES> tag{};
    for (auto _ : state) {
        const auto it = w.rawValues.find(KEY);
        const std::vector<std::uint8_t>& sealed = it->second;
        // A sealed value is laid out as nonce, body, tag. For 10800 the body is the ten bytes left
        // once the other two are taken off, and GCM output is as long as its input, so the 64 byte
        // buffer is ample.
        const int bodySize = static_cast<int>(sealed.size() - engine::Cipher::NONCE_BYTES - engine::Cipher::TAG_BYTES);
        // Copied out because OpenSSL takes the tag through a pointer to non-const, and the sealed
        // bytes are const here.
        std::copy_n(sealed.end() - engine::Cipher::TAG_BYTES, tag.size(), tag.begin());
        int written = 0;
        // The null cipher and key keep the ones already in the context. Only the nonce, the first
        // bytes of the sealed value, is new.
        EVP_DecryptInit_ex(w.rawDecrypt.get(), nullptr, nullptr, nullptr, sealed.data());
        EVP_DecryptUpdate(w.rawDecrypt.get(), out.data(), &written, sealed.data() + engine::Cipher::NONCE_BYTES, bodySize);
        // The expected tag has to be set before the final call, since that is where GCM compares
        // it.
        EVP_CIPHER_CTX_ctrl(w.rawDecrypt.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tag.size()), tag.data());
        int ok = EVP_DecryptFinal_ex(w.rawDecrypt.get(), out.data() + written, &written);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(RawDecryptAndLookup);

// Times sealing and SetString without a flush. The value alternates between 10800 and 10801, so
// the text differs from the one before while its length stays the same.
void EncipheredIntSet(benchmark::State& state)
{
    World& w = TheWorld();
    int value = VALUE;
    for (auto _ : state) {
        const auto plain = engine::EncodeUtf16Le(std::to_string(value));
        const auto sealed = w.cipher->Encrypt(plain);
        w.store->SetString(KEY, engine::Base64Encode(sealed));
        value = value == VALUE ? VALUE + 1 : VALUE;
    }
}
BENCHMARK(EncipheredIntSet);

void RawEncryptAndAssign(benchmark::State& state)
{
    World& w = TheWorld();
    const auto plain = engine::EncodeUtf16Le(std::to_string(VALUE));
    // Sized once for nonce, body and tag, so the loop fills the same buffer in place and allocates
    // nothing for it.
    std::vector<std::uint8_t> sealed(engine::Cipher::NONCE_BYTES + plain.size() + engine::Cipher::TAG_BYTES);
    for (auto _ : state) {
        int written = 0;
        // A new nonce for each encryption, as GCM requires under one key. Drawing it is part of
        // the cost being measured.
        RAND_bytes(sealed.data(), static_cast<int>(engine::Cipher::NONCE_BYTES));
        EVP_EncryptInit_ex(w.rawEncrypt.get(), nullptr, nullptr, nullptr, sealed.data());
        EVP_EncryptUpdate(w.rawEncrypt.get(), sealed.data() + engine::Cipher::NONCE_BYTES, &written, plain.data(),
            static_cast<int>(plain.size()));
        EVP_EncryptFinal_ex(w.rawEncrypt.get(), sealed.data() + engine::Cipher::NONCE_BYTES + written, &written);
        // The tag exists only after the final call, so it is fetched last and placed in the
        // closing bytes of the buffer.
        EVP_CIPHER_CTX_ctrl(w.rawEncrypt.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(engine::Cipher::TAG_BYTES),
            sealed.data() + sealed.size() - engine::Cipher::TAG_BYTES);
        w.rawValues[KEY] = sealed;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RawEncryptAndAssign);


// The text changes with the round but keeps its form: round 5 gives "1798102805.0833333".
std::string StampText(long long round)
{
    return std::to_string(1798102800 + round) + ".0833333";
}

// Ten values per flush; with the stamp, also the clock stamp that a listener
// adds as the flush starts, as the game's flush during play has it.
void StoreFlushes(benchmark::State& state, bool withStamp)
{
    World& w = TheWorld();
    long long round = 0;
    engine::Subscription stamp;
    if (withStamp) {
        // The listener reads round by reference. The loop raises it after Flush, so the stamp
        // carries the round being flushed. The subscription is declared after round and so is
        // destroyed before it.
        stamp = w.store->BeforeFlush().Subscribe([&w, &round] { w.store->SetString(STAMP_KEY, StampText(round)); });
    }
    for (auto _ : state) {
        for (int i = 0; i < FLUSHED_ROWS; ++i) {
            // The factor 17 spreads the ten keys from filler_0 to filler_153, all among the 200
            // existing ones, so rows are updated and none added. Values do not repeat within a
            // run: round 2 with i 3 writes "value 23".
            w.store->SetString("filler_" + std::to_string(i * 17), "value " + std::to_string(round * FLUSHED_ROWS + i));
        }
        if (!w.store->Flush()) {
            state.SkipWithError("flush failed");
            break;
        }
        ++round;
    }
    // The last successful flush ran before the final increment, hence round - 1.
    if (withStamp && w.store->GetString(STAMP_KEY) != StampText(round - 1)) {
        state.SkipWithError("the stamp was not written with the flush");
    }
}

// The same rows written by hand in one WAL transaction each.
void RawTransactions(benchmark::State& state, bool withStamp)
{
    World& w = TheWorld();
    long long round = 0;
    auto upsert = [&w, &round](const std::string& key, const std::string& value) {
        w.rawUpsert.BindText(1, key);
        w.rawUpsert.BindText(2, value);
        w.rawUpsert.BindInt(3, round);
        return w.rawUpsert.Run() == SQLITE_DONE;
    };
    for (auto _ : state) {
        bool written = w.rawBegin.Run() == SQLITE_DONE;
        for (int i = 0; i < FLUSHED_ROWS; ++i) {
            // The call stands before written, so && cannot skip it: the remaining rows are still
            // attempted after one fails, and the failure is remembered.
            written = upsert("filler_" + std::to_string(i * 17), "value " + std::to_string(round * FLUSHED_ROWS + i))
                && written;
        }
        if (withStamp) {
            written = upsert(STAMP_KEY, StampText(round)) && written;
        }
        if (!written || w.rawCommit.Run() != SQLITE_DONE) {
            state.SkipWithError("the transaction failed");
            break;
        }
        ++round;
    }
}

void StoreFlushOfTenValues(benchmark::State& state)
{
    StoreFlushes(state, false);
}
BENCHMARK(StoreFlushOfTenValues)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RawSqliteTransactionOfTenRows(benchmark::State& state)
{
    RawTransactions(state, false);
}
BENCHMARK(RawSqliteTransactionOfTenRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void StoreFlushOfTenValuesWithStamp(benchmark::State& state)
{
    StoreFlushes(state, true);
}
BENCHMARK(StoreFlushOfTenValuesWithStamp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void RawSqliteTransactionOfTenRowsAndStamp(benchmark::State& state)
{
    RawTransactions(state, true);
}
BENCHMARK(RawSqliteTransactionOfTenRowsAndStamp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A store as a long game leaves it: every key of the state and the
// achievements (enciphered, some 60 bytes each) and a full grid's layout.
constexpr int GAME_KEYS = 120;
constexpr std::size_t LAYOUT_BYTES = 2400;

// A pause on a store of the game's size once its flush is done: with
// backups, a new generation, the log folded in and the copy into
// prefs.db.bak (the older backups moved one age up); without, the fold alone,
// as a pause was before backups. The difference is what the backup costs.
void PauseOfAStoreOfTheGamesSize(benchmark::State& state, bool backUp)
{
    World& w = TheWorld();
    // The two variants have a folder each, so neither works on the other's database or finds its
    // backups.
    const std::filesystem::path file = w.dir / (backUp ? "backed-up" : "folded") / "prefs.db";
    std::filesystem::create_directories(file.parent_path());
    auto store = engine::PrefStore::Open(file);
    for (int i = 0; i < GAME_KEYS; ++i) {
        store->SetString("key_" + std::to_string(i), engine::Base64Encode(w.sealed));
    }
    store->SetString("saved_list_planes", std::string(LAYOUT_BYTES, 'p'));
    // Read from the store and not assumed, because the benchmark function may be entered again on
    // a file that already has earlier generations.
    const std::uint32_t first = store->StoreMark().generation;
    long long round = 0;
    for (auto _ : state) {
        // The change and its flush are untimed. In the first round that flush also writes the 120
        // keys and the layout set above.
        state.PauseTiming();
        // Gives each flush something to write. The keys come round again, so round 120 returns to
        // key_0 but with a new value.
        store->SetString("key_" + std::to_string(round % GAME_KEYS), "value " + std::to_string(round));
        const bool flushed = store->Flush(); // the flush every pause makes first
        state.ResumeTiming();
        if (!flushed || !(backUp ? store->CheckpointAndBackUp() : store->Checkpoint())) {
            state.SkipWithError("the flush, the fold or the backup failed");
            break;
        }
        ++round;
    }
    std::error_code ignored;
    state.counters["store_bytes"] = static_cast<double>(std::filesystem::file_size(file, ignored));
    // The generation must have risen by one per round: starting at 7, three rounds must end at 10.
    // A round that returned success without making its backup would show up here.
    if (backUp
        && (store->StoreMark().generation != first + round
            || !std::filesystem::exists(engine::PrefStore::BackupFile(file, 0), ignored))) {
        state.SkipWithError("not every pause made a backup");
    }
}

void PauseWithBackUp(benchmark::State& state)
{
    PauseOfAStoreOfTheGamesSize(state, true);
}
BENCHMARK(PauseWithBackUp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void PauseWithoutBackUp(benchmark::State& state)
{
    PauseOfAStoreOfTheGamesSize(state, false);
}
BENCHMARK(PauseWithoutBackUp)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// Figures are looked up by name, so the strings must match the benchmark functions registered
// above. Renaming a function means changing its string here too.
int main(int argc, char** argv)
{
    return bench::RunAndSummarise(argc, argv, [](const bench::FigureReporter& reporter) {
        bench::PrintRatio(reporter, "enciphered int get", "EncipheredIntGet", "RawDecryptAndLookup", 3.0, 3.0);
        bench::PrintRatio(reporter, "enciphered int set", "EncipheredIntSet", "RawEncryptAndAssign", 3.0, 3.0);
        bench::PrintRatio(reporter, "flush of 10 values", "StoreFlushOfTenValues", "RawSqliteTransactionOfTenRows",
                          1.5, 0);
        bench::PrintRatio(reporter, "flush of 10 values with the clock stamp", "StoreFlushOfTenValuesWithStamp",
                          "RawSqliteTransactionOfTenRowsAndStamp", 1.2, 0);
        const double withBackUp = reporter.Nanoseconds("PauseWithBackUp");
        const double without = reporter.Nanoseconds("PauseWithoutBackUp");
        // A difference needs both figures, so it is printed only when both are above zero. With
        // 2500000 ns against 400000 ns the backup costs 2100 us, to be held against the target of
        // 3000.
        if (withBackUp > 0 && without > 0) {
            bench::PrintTarget("the backup a pause makes of a store of the game's size (pause with it less pause without)",
                               (withBackUp - without) / 1000, 3000, "us");
        }
        if (const double ns = reporter.Nanoseconds("EncipheredIntGetWithPassword"); ns > 0) {
            std::printf("enciphered int get with the key's password and cache lookup: %.3f us (no target)\n",
                        ns / 1000);
        }
    });
}
