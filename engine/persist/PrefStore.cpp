#include "engine/persist/PrefStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <random>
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

// A failed call whose code says the file's content is wrong, as opposed to
// the disk refusing it (full, read-only, gone away).
bool IsDamage(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// What reading a store file came to.
struct ReadOutcome {
    enum Kind { Read, Damaged, Unreadable } kind = Read;
    std::string problem; // empty when Read
};

ReadOutcome Failed(SqliteDatabase& db, const std::string& what)
{
    return {IsDamage(db.ErrorCode()) ? ReadOutcome::Damaged : ReadOutcome::Unreadable, what + db.ErrorMessage()};
}

struct ScanResult {
    int unreadableRows = 0;
    std::string error; // empty when the scan reached the end
    int code = SQLITE_OK;
};

// Adds every readable row to into, keeping values already there.
ScanResult ScanRows(SqliteDatabase& db, std::string_view sql,
    std::unordered_map<std::string, PrefStore::Value>& into)
{
    ScanResult result;
    SqliteStatement rows = db.Prepare(sql);
    if (!rows) {
        result.error = db.ErrorMessage();
        result.code = db.ErrorCode();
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
        result.code = db.ErrorCode();
    }
    return result;
}

ReadOutcome QuickCheck(SqliteDatabase& db)
{
    SqliteStatement check = db.Prepare("PRAGMA quick_check");
    if (!check || check.Step() != SQLITE_ROW) {
        return Failed(db, "failed its integrity check: ");
    }
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
    const std::string message = first != nullptr ? first : "";
    if (message == "ok" && check.Step() == SQLITE_DONE) {
        return {};
    }
    return {ReadOutcome::Damaged, "failed its integrity check: " + message};
}

// Reads every value of an opened store file into `into`, and its mark.
ReadOutcome ReadStore(SqliteDatabase& db, std::unordered_map<std::string, PrefStore::Value>& into,
    PrefStore::Mark& mark)
{
    ReadOutcome outcome = QuickCheck(db);
    if (outcome.kind == ReadOutcome::Unreadable) {
        return outcome;
    }
    const bool damaged = outcome.kind == ReadOutcome::Damaged;
    if (damaged) {
        // From here on only rows are rescued, and this lets SQLite read a file
        // shorter than its header says (a cut-off file) instead of refusing it.
        (void)db.Exec("PRAGMA writable_schema = ON");
    }
    SqliteStatement tableExists = db.Prepare(TABLE_EXISTS);
    if (!tableExists || tableExists.Step() != SQLITE_ROW) {
        return damaged ? outcome : Failed(db, "its table list cannot be read: ");
    }
    const bool hasTable = sqlite3_column_int(tableExists.Get(), 0) > 0;
    tableExists = {};
    if (!hasTable) {
        return damaged ? outcome : ReadOutcome{ReadOutcome::Damaged, "holds no table of preferences"};
    }
    ScanResult scan = ScanRows(db, ROWS_FORWARD, into);
    if (!scan.error.empty()) {
        if (!damaged && !IsDamage(scan.code)) {
            into.clear();
            return {ReadOutcome::Unreadable, "its rows cannot be read: " + scan.error};
        }
        // Read from the other end too, to get past the broken part.
        const ScanResult back = ScanRows(db, ROWS_BACKWARD, into);
        scan.unreadableRows = std::max(scan.unreadableRows, back.unreadableRows);
        if (!damaged) {
            outcome = {ReadOutcome::Damaged, "has rows that cannot be read: " + scan.error};
        }
    }
    if (outcome.kind == ReadOutcome::Read && scan.unreadableRows > 0) {
        outcome = {ReadOutcome::Damaged, "has " + std::to_string(scan.unreadableRows) + " rows that cannot be read"};
    }
    for (auto [pragma, into] : {std::pair{"PRAGMA application_id", &mark.lineage}, {"PRAGMA user_version", &mark.generation}}) {
        SqliteStatement read = db.Prepare(pragma);
        if (read && read.Step() == SQLITE_ROW) {
            *into = static_cast<std::uint32_t>(sqlite3_column_int64(read.Get(), 0));
        }
    }
    return outcome;
}

// A file's name as an SQLite URI, with the query given.
std::string FileUri(const fs::path& file, std::string_view query)
{
    std::string uri = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            constexpr std::string_view HEX = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += HEX[byte >> 4];
            uri += HEX[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + std::string(query);
}

// Opens a file only to read it. `whole` says the file alone holds the state
// (a backup, or a store without a log beside it): then SQLite reads it as it
// is, without the log's index, which a full disk or a read-only folder
// cannot give it.
bool OpenToRead(SqliteDatabase& db, const fs::path& file, bool whole)
{
    if (!db.Open(FileUri(file, whole ? "mode=ro&immutable=1" : "mode=ro"),
            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX)) {
        return false;
    }
    sqlite3_busy_timeout(db.Get(), BUSY_TIMEOUT_MS);
    return true;
}

// Whether the file's write-ahead log holds anything.
bool HasLog(const fs::path& file)
{
    std::error_code ec;
    const auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
    return !ec && size > 0;
}

// Why the disk refused a write, for a person.
std::string WriteProblem(const SqliteDatabase& db)
{
    const int error = db.SystemErrno();
    const int primary = db.ErrorCode() & 0xff;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT) {
        return "the disk is full";
    }
    if (error == EROFS) {
        return "the disk is read-only";
    }
    if (error == EACCES || error == EPERM || primary == SQLITE_PERM || primary == SQLITE_AUTH) {
        return "the data folder or the saved game may not be written";
    }
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN) {
        return "the saved game or its folder is read-only";
    }
    return "the disk reports: " + db.ErrorMessage();
}

struct Backup {
    fs::path file;
    std::unordered_map<std::string, PrefStore::Value> values;
    PrefStore::Mark mark;
};

// The newest backup that reads whole, of the lineage when one is given.
std::optional<Backup> NewestBackup(const fs::path& file, std::optional<std::uint32_t> lineage = std::nullopt)
{
    for (int age = 0; age < PrefStore::BACKUPS_KEPT; ++age) {
        Backup backup{PrefStore::BackupFile(file, age), {}, {}};
        std::error_code ignored;
        if (!fs::is_regular_file(backup.file, ignored)) {
            continue;
        }
        SqliteDatabase db;
        if (OpenToRead(db, backup.file, true) && ReadStore(db, backup.values, backup.mark).kind == ReadOutcome::Read
            && (!lineage || backup.mark.lineage == *lineage)) {
            return backup;
        }
    }
    return std::nullopt;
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
    } else if (store->writing == Writing::Possible) {
        store->RestoreIfRolledBack();
    }
    return store;
}

std::filesystem::path PrefStore::BackupFile(const std::filesystem::path& dbFile, int age)
{
    return WithSuffix(dbFile, age == 0 ? ".bak" : ".bak." + std::to_string(age));
}

PrefStore::~PrefStore()
{
    if (!dirty.empty() || clearPending) {
        (void)Flush();
    }
}

void PrefStore::SetWriting(Writing state, std::string problem)
{
    if (writing == Writing::KeptAway) {
        return; // for the store's life
    }
    const bool changed = state != writing;
    writing = state;
    writingProblem = std::move(problem);
    if (changed) {
        writingChanged.Invoke();
    }
}

std::string PrefStore::Load()
{
    if (!Exists(file)) {
        StartLineage();
        if (const std::string error = OpenForWriting(); !error.empty()) {
            LogLine("Preferences file " + file.string() + " could not be created (" + error
                + "); values are kept in memory until a flush succeeds.");
        }
        return {};
    }
    ReadOutcome outcome;
    if (db.Open(file, OPEN_EXISTING)) {
        sqlite3_busy_timeout(db.Get(), BUSY_TIMEOUT_MS);
        outcome = ReadStore(db, values, mark);
    } else {
        outcome = Failed(db, "could not be opened: ");
    }
    if (outcome.kind == ReadOutcome::Unreadable) {
        // The disk refuses what reading and writing need (the full disk or the
        // read-only folder cannot hold the log's index): read it only.
        const std::string problem = WriteProblem(db);
        const std::string refusal = outcome.problem;
        CloseDatabase();
        values.clear();
        SqliteDatabase reader;
        outcome = OpenToRead(reader, file, false) ? ReadStore(reader, values, mark) : Failed(reader, "could not be opened: ");
        if (outcome.kind == ReadOutcome::Unreadable && !HasLog(file)) {
            values.clear();
            outcome = OpenToRead(reader, file, true) ? ReadStore(reader, values, mark)
                                                     : Failed(reader, "could not be opened: ");
        }
        if (outcome.kind == ReadOutcome::Read) {
            SetWriting(Writing::Blocked, problem);
            LogLine("Preferences file " + file.string() + " cannot be written now (" + refusal + "); its values are read, "
                + "changes are kept in memory and written when the disk takes them.");
            return {};
        }
        if (outcome.kind == ReadOutcome::Unreadable) {
            values.clear();
            SetWriting(Writing::KeptAway, WriteProblem(reader));
            LogLine("Preferences file " + file.string() + " cannot be read (" + outcome.problem
                + "); it is left as it is, and this run's values are kept in memory only.");
            return {};
        }
    }
    if (outcome.kind == ReadOutcome::Damaged) {
        return outcome.problem;
    }
    // (A failed open for writing has said why writing is blocked.)
    std::string error = OpenForWriting();
    if (error.empty() && sqlite3_db_readonly(db.Get(), "main") == 1) {
        error = "the file is read-only";
        SetWriting(Writing::Blocked, "the saved game or its folder is read-only");
        CloseDatabase();
    }
    if (!error.empty()) {
        LogLine("Preferences file " + file.string() + " cannot be written now (" + error
            + "); its values are read, changes are kept in memory and written when the disk takes them.");
    }
    return {};
}

void PrefStore::Recover(const std::string& damage)
{
    CloseDatabase();
    const std::size_t rescued = values.size();
    std::string error;
    const auto aside = MoveAside(file, "damaged", error);
    if (!aside) {
        SetWriting(Writing::KeptAway, "it is damaged and could not be moved aside (" + error + ")");
        LogLine("Preferences file " + file.string() + " is damaged (" + damage + ") and could not be moved aside ("
            + error + "); the values that could be read (" + std::to_string(rescued) + ") are kept in memory only.");
        return;
    }
    std::string line = "Preferences file " + file.string() + " was damaged (" + damage + "); kept it aside as "
        + aside->string() + " and started a new one ";
    // A damaged file that still names its lineage takes only its own backups
    // (not those of a store it replaced, made with other key material).
    if (auto backup = NewestBackup(file, mark.lineage != 0 ? std::optional(mark.lineage) : std::nullopt)) {
        // The rows still readable are newer than the backup's.
        for (auto& entry : values) {
            backup->values.insert_or_assign(entry.first, std::move(entry.second));
        }
        values = std::move(backup->values);
        mark = backup->mark;
        markPending = true;
        line += "from the backup " + backup->file.string() + " (generation " + std::to_string(mark.generation)
            + ") with the values that could be read over it (" + std::to_string(rescued) + ")";
    } else {
        StartLineage();
        line += "with the values that could be read (" + std::to_string(rescued) + ")";
    }
    for (const auto& entry : values) {
        dirty.insert(entry.first);
    }
    Changed();
    if (const std::string writeError = WritePending(); !writeError.empty()) {
        line += ", which are not written yet (" + writeError + ")";
    }
    LogLine(line + ".");
}

void PrefStore::RestoreIfRolledBack()
{
    // A file of another lineage was put there on purpose (a store kept
    // aside and renamed back): only the same store's older self is replaced.
    std::optional<Backup> backup = NewestBackup(file);
    if (!backup || backup->mark.lineage != mark.lineage || backup->mark.generation <= mark.generation) {
        return;
    }
    CloseDatabase();
    std::string error;
    const auto aside = MoveAside(file, "rolled-back", error);
    if (!aside) {
        LogLine("Preferences file " + file.string() + " (generation " + std::to_string(mark.generation)
            + ") is older than its backup " + backup->file.string() + " (generation "
            + std::to_string(backup->mark.generation) + ") but could not be moved aside (" + error + "); it is kept.");
        (void)OpenForWriting();
        return;
    }
    values = std::move(backup->values);
    dirty.clear();
    for (const auto& entry : values) {
        dirty.insert(entry.first);
    }
    Changed();
    const std::uint32_t older = mark.generation;
    mark = backup->mark;
    markPending = true;
    std::string line = "Preferences file " + file.string() + " was older (generation "
        + std::to_string(older) + ") than its backup " + backup->file.string()
        + " (generation " + std::to_string(mark.generation) + "): its write-ahead log was lost or damaged. "
        + "Restored the backup and kept the older file as " + aside->string();
    if (const std::string writeError = WritePending(); !writeError.empty()) {
        line += "; the restored values are not written yet (" + writeError + ")";
    }
    LogLine(line + ".");
}

void PrefStore::StartLineage()
{
    std::random_device seed;
    mark = {seed() | 1u, 0};
    markPending = true;
}

std::string PrefStore::OpenForWriting()
{
    if (!db.IsOpen() && !db.Open(file, OPEN_EXISTING | SQLITE_OPEN_CREATE)) {
        SetWriting(Writing::Blocked, WriteProblem(db));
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
        SetWriting(Writing::Blocked, WriteProblem(db));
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

void PrefStore::RewriteAllIfFileGone()
{
    if (Exists(file)) {
        return;
    }
    for (const auto& entry : values) {
        dirty.insert(entry.first);
    }
    if (!markPending) {
        StartLineage();
    }
}

std::string PrefStore::WritePending()
{
    if (writing == Writing::KeptAway) {
        return "the file it would replace is kept as it is";
    }
    if (!statements.update) {
        RewriteAllIfFileGone();
        if (std::string error = OpenForWriting(); !error.empty()) {
            return error;
        }
    }
    auto fail = [this] {
        std::string error = db.ErrorMessage();
        const int primary = db.ErrorCode() & 0xff;
        std::string problem = WriteProblem(db);
        if (sqlite3_get_autocommit(db.Get()) == 0) {
            (void)statements.rollback.Run();
        }
        // Another connection holding the file a moment is no trouble of the
        // disk's; anything else is, and the next try opens the file anew (a
        // connection opened read-only stays so).
        if (primary != SQLITE_BUSY && primary != SQLITE_LOCKED) {
            SetWriting(Writing::Blocked, std::move(problem));
            CloseDatabase();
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
    if (markPending
        && !(db.Exec("PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(mark.lineage)))
            && db.Exec("PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(mark.generation))))) {
        return fail();
    }
    if (statements.commit.Run() != SQLITE_DONE) {
        return fail();
    }
    dirty.clear();
    clearPending = false;
    markPending = false;
    SetWriting(Writing::Possible, {});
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
        SetWriting(Writing::KeptAway, "it could not be moved aside (" + error + ")");
        return std::nullopt;
    }
    StartLineage();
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

bool PrefStore::CheckpointAndBackUp()
{
    if (HasPending()) {
        (void)Checkpoint();
        return false; // what the file holds is not the whole state: no backup of it
    }
    if (!db.IsOpen()) {
        return true; // nothing was ever written
    }
    ++mark.generation;
    markPending = true;
    if (!WritePending().empty()) {
        LogLine("Could not mark a new generation in " + file.string() + " (" + writingProblem + "); no backup made.");
        return false;
    }
    (void)Checkpoint(); // a backup is whole either way: it copies through the connection
    const fs::path partial = WithSuffix(BackupFile(file, 0), ".partial");
    std::error_code ignored;
    fs::remove(partial, ignored);
    std::string error;
    {
        SqliteDatabase copy;
        // A copy that a crash may leave half written is thrown away at the
        // next backup; it needs neither a journal nor a sync.
        if (!copy.Open(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX)
            || !copy.Exec("PRAGMA journal_mode = OFF") || !copy.Exec("PRAGMA synchronous = OFF")) {
            error = copy.ErrorMessage();
        } else if (sqlite3_backup* backup = sqlite3_backup_init(copy.Get(), "main", db.Get(), "main")) {
            const int stepped = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (stepped != SQLITE_DONE) {
                error = sqlite3_errstr(stepped);
            }
        } else {
            error = copy.ErrorMessage();
        }
    }
    std::error_code ec;
    // Every rename below is onto a name that is free: the file system then
    // need not write the new file out before the rename (as replacing one does).
    if (error.empty()) {
        fs::remove(BackupFile(file, BACKUPS_KEPT - 1), ec);
        error = ec ? ec.message() : "";
    }
    for (int age = BACKUPS_KEPT - 1; error.empty() && age > 0; --age) {
        if (Exists(BackupFile(file, age - 1))) {
            fs::rename(BackupFile(file, age - 1), BackupFile(file, age), ec);
        }
        if (ec) {
            error = ec.message();
        }
    }
    if (error.empty()) {
        fs::rename(partial, BackupFile(file, 0), ec);
        error = ec ? ec.message() : "";
    }
    if (!error.empty()) {
        fs::remove(partial, ignored);
        LogLine("Could not back up " + file.string() + " (" + error + "); the backups there are kept.");
        return false;
    }
    return true;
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
    if (dirty.empty() && !clearPending && !markPending) {
        flushRequested = false;
        return true;
    }
    const Writing before = writing;
    const std::string error = WritePending();
    if (error.empty()) {
        flushRequested = false;
        if (before == Writing::Blocked) {
            LogLine("Preferences are saved to " + file.string() + " again.");
        }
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
