#include "engine/persist/PrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int BUSY_TIMEOUT_MS = 250;
// The store is used from the main thread only, so its connection needs no
// locks of its own (they cost some 4 % of a lap's flush).
constexpr int OPEN_EXISTING = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
constexpr std::string_view TABLE_EXISTS = "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'";
constexpr std::string_view ROWS_FORWARD = "SELECT key, value, digest FROM prefs ORDER BY key";
constexpr std::string_view ROWS_BACKWARD = "SELECT key, value, digest FROM prefs ORDER BY key DESC";

// Floats are kept as their four bytes, little-endian: exact for every float,
// NaN included (SQLite would turn a NaN REAL into NULL).
constexpr int FLOAT_BYTES = 4;

std::array<unsigned char, FLOAT_BYTES> FloatBytes(float value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

float FloatFromBytes(const unsigned char* bytes)
{
    const std::uint32_t bits = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return std::bit_cast<float>(bits);
}

bool SameValue(const PrefStore::Value& a, const PrefStore::Value& b)
{
    if (a.index() != b.index()) {
        return false;
    }
    if (const auto* left = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*left) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// FNV-1a over the key, the type and the value's bytes. SQLite cannot tell a
// row on a half-lost page from a sound one; this can.
class RowDigest final {
public:
    RowDigest(std::string_view key, const PrefStore::Value& value)
    {
        AddNumber(key.size());
        Add(key);
        AddNumber(value.index());
        if (const auto* number = std::get_if<int>(&value)) {
            AddNumber(static_cast<std::uint32_t>(*number));
        } else if (const auto* real = std::get_if<float>(&value)) {
            AddNumber(std::bit_cast<std::uint32_t>(*real));
        } else {
            Add(std::get<std::string>(value));
        }
    }

    // As SQLite stores it: the same 64 bits, signed.
    [[nodiscard]] sqlite3_int64 Stored() const { return static_cast<sqlite3_int64>(hash); }

private:
    void Add(std::string_view bytes)
    {
        // Eight bytes a turn: the same hash with an eighth of the loop's own
        // work (a lap's record is some 650 bytes, hashed at every flush).
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
        const unsigned char* end = at + bytes.size();
        for (; end - at >= 8; at += 8) {
#pragma GCC unroll 8
            for (int i = 0; i < 8; ++i) {
                hash = (hash ^ at[i]) * PRIME;
            }
        }
        for (; at != end; ++at) {
            hash = (hash ^ *at) * PRIME;
        }
    }

    void AddNumber(std::uint64_t number)
    {
        for (int i = 0; i < 8; ++i) {
            hash = (hash ^ ((number >> (8 * i)) & 0xff)) * PRIME;
        }
    }

    static constexpr std::uint64_t PRIME = 0x100000001b3ULL;
    std::uint64_t hash = 0xcbf29ce484222325ULL;
};

// The value of column 1 as this store writes it; false for anything else.
// (An out parameter: GCC 12 misreads moves of an optional variant as
// uninitialised under the sanitizers.)
bool ReadValue(sqlite3_stmt* row, PrefStore::Value& out)
{
    switch (sqlite3_column_type(row, 1)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value < INT_MIN || value > INT_MAX) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    case SQLITE_BLOB:
        if (sqlite3_column_bytes(row, 1) != FLOAT_BYTES) {
            return false;
        }
        out = FloatFromBytes(static_cast<const unsigned char*>(sqlite3_column_blob(row, 1)));
        return true;
    case SQLITE_TEXT:
        out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
            static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
        return true;
    default:
        return false;
    }
}

// One row (key, value, digest) as this store writes it; false for anything else.
bool ReadRow(sqlite3_stmt* row, std::string& key, PrefStore::Value& value)
{
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 2) != SQLITE_INTEGER) {
        return false;
    }
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
        static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    return ReadValue(row, value) && RowDigest(key, value).Stored() == sqlite3_column_int64(row, 2);
}

struct ScanResult {
    int unreadableRows = 0;
    std::string error; // empty when the scan reached the end
};

// Adds every readable row to into, keeping values already there.
ScanResult ScanRows(SqliteDatabase& db, std::string_view sql,
    std::unordered_map<std::string, PrefStore::Value>& into)
{
    ScanResult result;
    SqliteStatement rows = db.Prepare(sql);
    if (!rows) {
        result.error = db.ErrorMessage();
        return result;
    }
    int rc = SQLITE_ROW;
    std::string key;
    PrefStore::Value value;
    while ((rc = rows.Step()) == SQLITE_ROW) {
        if (ReadRow(rows.Get(), key, value)) {
            into.emplace(std::move(key), std::move(value));
        } else {
            ++result.unreadableRows;
        }
    }
    if (rc != SQLITE_DONE) {
        result.error = db.ErrorMessage();
    }
    return result;
}

// Empty when the check passes, else the first problem it names.
std::string QuickCheck(SqliteDatabase& db)
{
    SqliteStatement check = db.Prepare("PRAGMA quick_check");
    if (!check || check.Step() != SQLITE_ROW) {
        return "failed its integrity check: " + db.ErrorMessage();
    }
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    const std::string message = first != nullptr ? first : "";
    if (message == "ok" && check.Step() == SQLITE_DONE) {
        return {};
    }
    return "failed its integrity check: " + message;
}

std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix)
{
    fs::path out = file;
    out += suffix;
    return out;
}

bool Exists(const fs::path& file)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(file, ignored));
}

// Moves the file and its -wal/-shm companions to <name>.<kind>-<time>[-n].
// Returns the new name, or nullopt and the reason.
std::optional<fs::path> MoveAside(const fs::path& file, std::string_view kind, std::string& error)
{
    const fs::path base = WithSuffix(file, "." + std::string(kind) + "-" + LocalTimeStamp());
    fs::path aside = base;
    for (int counter = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++counter) {
        aside = WithSuffix(base, "-" + std::to_string(counter));
    }
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const std::string_view companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) {
            continue;
        }
        fs::rename(from, WithSuffix(aside, companion), ec);
        // A stale log left beside the fresh file would be replayed into it.
        if (ec && !fs::remove(from, ec)) {
            error = "could not move " + from.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

// Binds key, value and digest as parameters 1 to 3 and runs the statement.
// Bound in place: key and value stay put until Run has reset the statement,
// and a lap's record would otherwise be copied twice on its way to the page.
int RunWithRow(SqliteStatement& statement, const std::string& key, const PrefStore::Value& value)
{
    statement.BindTextInPlace(1, key);
    std::array<unsigned char, FLOAT_BYTES> bytes{};
    if (const auto* number = std::get_if<int>(&value)) {
        statement.BindInt(2, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        bytes = FloatBytes(*real);
        statement.BindBlobInPlace(2, bytes.data(), FLOAT_BYTES);
    } else {
        statement.BindTextInPlace(2, std::get<std::string>(value));
    }
    statement.BindInt(3, RowDigest(key, value).Stored());
    return statement.Run();
}

// Shared by every store, so that no two states of any stores share a revision.
std::atomic<std::uint64_t> lastRevision{0};

} // namespace

PrefStore::PrefStore(OpenToken, std::filesystem::path dbFile)
    : file(std::move(dbFile)), revision(++lastRevision)
{
}

void PrefStore::Changed()
{
    revision = ++lastRevision;
}

std::unique_ptr<PrefStore> PrefStore::Open(const std::filesystem::path& dbFile)
{
    auto store = std::make_unique<PrefStore>(OpenToken{}, dbFile);
    const std::string damage = store->Load();
    if (!damage.empty()) {
        store->Recover(damage);
    }
    return store;
}

PrefStore::~PrefStore()
{
    if (!dirty.empty() || clearPending) {
        (void)Flush();
    }
}

std::string PrefStore::Load()
{
    if (!Exists(file)) {
        if (const std::string error = OpenForWriting(); !error.empty()) {
            LogLine("Preferences file " + file.string() + " could not be created (" + error
                + "); values are kept in memory until a flush succeeds.");
        }
        return {};
    }
    if (!db.Open(file, OPEN_EXISTING)) {
        return "could not be opened: " + db.ErrorMessage();
    }
    sqlite3_busy_timeout(db.Get(), BUSY_TIMEOUT_MS);
    std::string damage = QuickCheck(db);
    if (!damage.empty()) {
        // From here on only rows are rescued, and this lets SQLite read a file
        // shorter than its header says (a cut-off file) instead of refusing it.
        (void)db.Exec("PRAGMA writable_schema = ON");
    }

    SqliteStatement tableExists = db.Prepare(TABLE_EXISTS);
    if (!tableExists || tableExists.Step() != SQLITE_ROW) {
        return damage.empty() ? "its table list cannot be read: " + db.ErrorMessage() : damage;
    }
    const bool hasTable = sqlite3_column_int(tableExists.Get(), 0) > 0;
    tableExists = {};

    if (hasTable) {
        ScanResult scan = ScanRows(db, ROWS_FORWARD, values);
        if (!scan.error.empty()) {
            // Read from the other end too, to get past the broken part.
            const ScanResult back = ScanRows(db, ROWS_BACKWARD, values);
            scan.unreadableRows = std::max(scan.unreadableRows, back.unreadableRows);
            if (damage.empty()) {
                damage = "has rows that cannot be read: " + scan.error;
            }
        }
        if (damage.empty() && scan.unreadableRows > 0) {
            damage = "has " + std::to_string(scan.unreadableRows) + " rows that cannot be read";
        }
    }
    if (!damage.empty()) {
        return damage;
    }
    if (const std::string error = OpenForWriting(); !error.empty()) {
        LogLine("Preferences file " + file.string() + " cannot be written (" + error
            + "); its values are read, changes are kept in memory until a flush succeeds.");
    }
    return {};
}

void PrefStore::Recover(const std::string& damage)
{
    CloseDatabase();
    const std::string kept = std::to_string(values.size());
    std::string error;
    const auto aside = MoveAside(file, "damaged", error);
    if (!aside) {
        keepAway = true;
        LogLine("Preferences file " + file.string() + " is damaged (" + damage + ") and could not be moved aside ("
            + error + "); the values that could be read (" + kept + ") are kept in memory only.");
        return;
    }
    for (const auto& entry : values) {
        dirty.insert(entry.first);
    }
    std::string line = "Preferences file " + file.string() + " was damaged (" + damage + "); kept it aside as "
        + aside->string() + " and started a new one with the values that could be read (" + kept + ")";
    if (const std::string writeError = WritePending(); !writeError.empty()) {
        line += ", which are not written yet (" + writeError + ")";
    }
    LogLine(line + ".");
}

std::string PrefStore::OpenForWriting()
{
    if (!db.IsOpen() && !db.Open(file, OPEN_EXISTING | SQLITE_OPEN_CREATE)) {
        return db.ErrorMessage();
    }
    sqlite3_busy_timeout(db.Get(), BUSY_TIMEOUT_MS);
    // WAL keeps a commit atomic when the app is killed; NORMAL sync makes it
    // durable against that too, at the cost of the last commits on power loss.
    // Without a rowid the key's b-tree is the table: a commit of one balance
    // writes one page instead of two (the game flushes on every balance change).
    // A short log, as every commit of a lap rewrites the same page: SQLite's
    // index of the log chains each frame of a page behind the earlier ones,
    // and walking a chain of SQLite's default thousand frames was a tenth of
    // a lap's commit. Folding it in costs a few syncs every 128 commits.
    Statements prepared;
    const bool ready = db.Exec("PRAGMA journal_mode = WAL") && db.Exec("PRAGMA synchronous = NORMAL")
        && sqlite3_wal_autocheckpoint(db.Get(), LOG_FRAMES_BEFORE_FOLD) == SQLITE_OK
        && db.Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value, digest INTEGER NOT NULL) "
                   "WITHOUT ROWID")
        && (prepared.begin = db.Prepare("BEGIN IMMEDIATE"))
        && (prepared.commit = db.Prepare("COMMIT"))
        && (prepared.rollback = db.Prepare("ROLLBACK"))
        && (prepared.update = db.Prepare("UPDATE prefs SET value = ?2, digest = ?3 WHERE key = ?1"))
        && (prepared.insert = db.Prepare("INSERT INTO prefs (key, value, digest) VALUES (?1, ?2, ?3)"))
        && (prepared.remove = db.Prepare("DELETE FROM prefs WHERE key = ?1"))
        && (prepared.clear = db.Prepare("DELETE FROM prefs"));
    if (!ready) {
        std::string error = db.ErrorMessage();
        prepared = {};
        CloseDatabase();
        return error;
    }
    statements = std::move(prepared);
    return {};
}

void PrefStore::CloseDatabase()
{
    statements = {};
    db.Close();
}

std::string PrefStore::WritePending()
{
    if (keepAway) {
        return "the file it replaces could not be moved aside";
    }
    if (!statements.update) {
        if (std::string error = OpenForWriting(); !error.empty()) {
            return error;
        }
    }
    auto fail = [this] {
        std::string error = db.ErrorMessage();
        if (sqlite3_get_autocommit(db.Get()) == 0) {
            (void)statements.rollback.Run();
        }
        return error;
    };
    if (statements.begin.Run() != SQLITE_DONE) {
        return fail();
    }
    if (clearPending && statements.clear.Run() != SQLITE_DONE) {
        return fail();
    }
    for (const std::string& key : dirty) {
        const auto it = values.find(key);
        if (it == values.end()) {
            statements.remove.BindText(1, key);
            if (statements.remove.Run() != SQLITE_DONE) {
                return fail();
            }
            continue;
        }
        // Most keys have their row already: an update finds it in one search,
        // where an insert that meets the key (an upsert) searches again.
        if (RunWithRow(statements.update, key, it->second) != SQLITE_DONE
            || (sqlite3_changes(db.Get()) == 0 && RunWithRow(statements.insert, key, it->second) != SQLITE_DONE)) {
            return fail();
        }
    }
    if (statements.commit.Run() != SQLITE_DONE) {
        return fail();
    }
    dirty.clear();
    clearPending = false;
    return {};
}

std::optional<std::filesystem::path> PrefStore::SetAside(std::string_view kind, std::string& error)
{
    CloseDatabase();
    const auto aside = MoveAside(file, kind, error);
    values.clear();
    dirty.clear();
    clearPending = false;
    Changed();
    if (!aside) {
        keepAway = true;
        return std::nullopt;
    }
    if (const std::string openError = OpenForWriting(); !openError.empty()) {
        LogLine("Preferences file " + file.string() + " could not be created (" + openError
            + "); values are kept in memory until a flush succeeds.");
    }
    return aside;
}

bool PrefStore::Checkpoint()
{
    if (!db.IsOpen()) {
        return true; // nothing written to a file yet, so no log to fold in
    }
    const int rc = sqlite3_wal_checkpoint_v2(db.Get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        return true;
    }
    LogLine("Could not fold the preference log into " + file.string() + " (" + db.ErrorMessage()
        + "); the log keeps every change and is folded in later.");
    return false;
}

bool PrefStore::Flush()
{
    // A listener that flushes from inside this event writes what is there;
    // only the outermost flush raises it.
    if (!flushing) {
        flushing = true;
        beforeFlush.Invoke();
        flushing = false;
    }
    if (dirty.empty() && !clearPending) {
        flushRequested = false;
        return true;
    }
    const std::string error = WritePending();
    if (error.empty()) {
        flushRequested = false;
        return true;
    }
    const std::size_t pending = dirty.size() + (clearPending ? 1 : 0);
    LogLine("Could not save preferences to " + file.string() + " (" + error + "); " + std::to_string(pending)
        + (pending == 1 ? " change stays" : " changes stay") + " pending for the next flush.");
    return false;
}

bool PrefStore::HasKey(const std::string& key) const
{
    return values.contains(key);
}

std::vector<std::string> PrefStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) {
        keys.push_back(entry.first);
    }
    return keys;
}

template <class T>
std::optional<T> PrefStore::Get(const std::string& key) const
{
    const auto it = values.find(key);
    if (it == values.end()) {
        return std::nullopt;
    }
    const auto* value = std::get_if<T>(&it->second);
    return value != nullptr ? std::optional<T>(*value) : std::nullopt;
}

std::optional<int> PrefStore::GetInt(const std::string& key) const
{
    return Get<int>(key);
}

std::optional<float> PrefStore::GetFloat(const std::string& key) const
{
    return Get<float>(key);
}

std::optional<std::string> PrefStore::GetString(const std::string& key) const
{
    return Get<std::string>(key);
}

const std::string* PrefStore::FindString(const std::string& key) const
{
    const auto it = values.find(key);
    return it != values.end() ? std::get_if<std::string>(&it->second) : nullptr;
}

void PrefStore::Set(const std::string& key, Value value)
{
    const auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(key, std::move(value));
    } else if (SameValue(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    dirty.insert(key);
    Changed();
}

void PrefStore::SetInt(const std::string& key, int value)
{
    Set(key, Value(value));
}

void PrefStore::SetFloat(const std::string& key, float value)
{
    Set(key, Value(value));
}

void PrefStore::SetString(const std::string& key, std::string value)
{
    Set(key, Value(std::move(value)));
}

void PrefStore::DeleteKey(const std::string& key)
{
    if (values.erase(key) > 0) {
        dirty.insert(key);
        Changed();
    }
}

void PrefStore::DeleteAll()
{
    if (values.empty() && dirty.empty()) {
        return;
    }
    values.clear();
    dirty.clear();
    clearPending = true;
    Changed();
}

} // namespace engine
