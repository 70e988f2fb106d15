#pragma once

#include "engine/core/Event.h"
#include "engine/persist/SqliteDatabase.h"
#include "engine/persist/SqliteStatement.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace engine {

// The persistent key-value preference store: each key holds one int, float or
// string. Values live in memory, so reads never touch the disk; Flush writes
// what changed since the last flush in one SQLite transaction. Main thread only.
class PrefStore final {
public:
    using Value = std::variant<int, float, std::string>;

    // Commits (a page each, as a rule) the write-ahead log takes before a
    // commit folds it into the main file and the log starts over.
    static constexpr int LOG_FRAMES_BEFORE_FOLD = 128;

    // Backups kept beside the file, newest first (BackupFile(file, 0)).
    static constexpr int BACKUPS_KEPT = 3;

    // Loads every value of the file, creating it if absent. Never fails:
    // - a damaged file (it fails its integrity check, or holds no table of
    //   ours) is moved aside, and a fresh one starts from the newest backup
    //   with the values that could still be read over it;
    // - a file older than its newest backup (its write-ahead log lost) is
    //   moved aside and the backup takes its place;
    // - a file that cannot be written (a full disk, a read-only folder or
    //   file) is read read-only: the values are all there, changes wait in
    //   memory and are written when a flush succeeds (Writing() says so);
    // - a file that cannot be read at all is left untouched and never
    //   written in this store's life.
    [[nodiscard]] static std::unique_ptr<PrefStore> Open(const std::filesystem::path& dbFile);

    // <file>.bak for age 0 (the newest), <file>.bak.1, <file>.bak.2 ...
    [[nodiscard]] static std::filesystem::path BackupFile(const std::filesystem::path& dbFile, int age);

    // Writes what is still pending.
    ~PrefStore();

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Whether the key holds a value of any type.
    [[nodiscard]] bool HasKey(const std::string& key) const;

    // The value, or nullopt when the key is absent or holds another type.
    [[nodiscard]] std::optional<int> GetInt(const std::string& key) const;
    [[nodiscard]] std::optional<float> GetFloat(const std::string& key) const;
    [[nodiscard]] std::optional<std::string> GetString(const std::string& key) const;
    // The string held, without a copy; nullptr when absent or of another
    // type. Valid until the next change of the store.
    [[nodiscard]] const std::string* FindString(const std::string& key) const;

    // Moves on with every change of a value and never repeats, in this store
    // or any other: what a reader derived from a value while the revision was
    // the same still holds.
    [[nodiscard]] std::uint64_t Revision() const { return revision; }

    // Stores the value, replacing one of any type; an equal value is no change.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    // Removes one key / every key.
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the changes since the last successful flush atomically, after
    // letting BeforeFlush's listeners write theirs. On failure logs one line,
    // returns false and keeps them (and a pending request) for the next flush.
    [[nodiscard]] bool Flush();

    // Raised at the start of every flush: a listener that keeps changes of
    // its own in memory writes them here, so that they join this transaction.
    [[nodiscard]] Event<>& BeforeFlush() { return beforeFlush; }

    // Asks whoever schedules flushes (the engine, at the end of the frame)
    // for one soon; a successful flush answers it.
    void RequestFlush() { flushRequested = true; }
    [[nodiscard]] bool FlushRequested() const { return flushRequested; }

    // Whether any change is not yet written.
    [[nodiscard]] bool HasPending() const { return !dirty.empty() || clearPending; }

    // Copies the write-ahead log into the main file and empties it, so that
    // the file alone holds the state. False (logged) when it could not.
    [[nodiscard]] bool Checkpoint();

    // What a pause or quit does once everything is flushed: marks a new
    // generation, checkpoints, and copies the store into BackupFile(0),
    // the older backups moving one age up. False (logged) when a step
    // failed; the backups already there are then left as they were.
    [[nodiscard]] bool CheckpointAndBackUp();

    // What a start compares with the newest backup, both carried by the file
    // and by its backups: the lineage, drawn when a fresh file starts (so a
    // file kept aside and put back on purpose is not taken for an old copy),
    // and the generation, one more at every backup.
    struct Mark {
        std::uint32_t lineage = 0;
        std::uint32_t generation = 0;
    };
    [[nodiscard]] Mark StoreMark() const { return mark; }

    // Whether changes reach the file now.
    enum class Writing {
        Possible, // the last write succeeded (or none was needed yet)
        Blocked,  // the disk refuses them now; they are retried with every flush
        KeptAway, // the file is never written in this store's life (it could not be read, or moved aside)
    };
    [[nodiscard]] Writing WritingState() const { return writing; }
    // Why, for a person ("the disk is full"); empty while Possible.
    [[nodiscard]] const std::string& WritingProblem() const { return writingProblem; }
    // Raised whenever WritingState() changes.
    [[nodiscard]] Event<>& WritingChanged() { return writingChanged; }
    // Whoever told the player of a problem marks it, so that one notice serves the store's life.
    void MarkProblemReported() { problemReported = true; }
    [[nodiscard]] bool ProblemReported() const { return problemReported; }

    // Moves the file (and its log) aside as <file>.<kind>-YYYYMMDD-HHMMSS and
    // goes on empty, on a fresh file. Returns the name it was kept as, or
    // nullopt and the reason; the store then only lives in memory and never
    // writes over the file it could not move.
    [[nodiscard]] std::optional<std::filesystem::path> SetAside(std::string_view kind, std::string& error);

    // Every key, in no particular order.
    [[nodiscard]] std::vector<std::string> Keys() const;

    // How many keys have changes not yet written.
    [[nodiscard]] std::size_t PendingCount() const { return dirty.size(); }

    // The file this store writes.
    [[nodiscard]] const std::filesystem::path& File() const { return file; }

private:
    // Only Open() can make one, yet std::make_unique can call the constructor.
    struct OpenToken {
        explicit OpenToken() = default;
    };

public:
    // Use Open().
    PrefStore(OpenToken, std::filesystem::path dbFile);

private:
    struct Statements {
        SqliteStatement begin;
        SqliteStatement commit;
        SqliteStatement rollback;
        SqliteStatement update;
        SqliteStatement insert;
        SqliteStatement remove;
        SqliteStatement clear;
    };

    template <class T>
    std::optional<T> Get(const std::string& key) const;
    void Set(const std::string& key, Value value);
    void Changed();
    // Reads the file into values; empty when it is sound, else what is wrong.
    std::string Load();
    void Recover(const std::string& damage);
    // Puts the newest readable backup in place of a file older than it.
    void RestoreIfRolledBack();
    // A fresh file starts a lineage of its own, written with its first transaction.
    void StartLineage();
    void SetWriting(Writing state, std::string problem);
    // Marks every value for writing when the file went missing.
    void RewriteAllIfFileGone();
    // Opens the file for writing and prepares the statements; empty on
    // success, else the error.
    std::string OpenForWriting();
    // Writes the pending changes; empty on success, else the error.
    std::string WritePending();
    void CloseDatabase();

    std::filesystem::path file;
    std::unordered_map<std::string, Value> values;
    std::unordered_set<std::string> dirty;
    bool clearPending = false;
    std::uint64_t revision = 0;
    bool flushRequested = false;
    bool flushing = false;
    Event<> beforeFlush;
    Mark mark;
    bool markPending = false; // to be written with the next transaction
    Writing writing = Writing::Possible;
    std::string writingProblem;
    bool problemReported = false;
    Event<> writingChanged;
    SqliteDatabase db;
    Statements statements;
};

} // namespace engine
