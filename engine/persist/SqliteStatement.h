#pragma once

#include <memory>
#include <string_view>

struct sqlite3_stmt;

namespace engine {

// One prepared statement; finalised when it goes away.
class SqliteStatement final {
public:
    // Holds nothing; Prepare() makes real ones.
    SqliteStatement() = default;
    // Takes ownership of the statement.
    explicit SqliteStatement(sqlite3_stmt* statement);

    // Whether a statement is held.
    [[nodiscard]] explicit operator bool() const { return statement != nullptr; }

    // Bind parameter index (1-based); the text and bytes are copied.
    void BindInt(int index, long long value);
    void BindText(int index, std::string_view text);
    void BindBlob(int index, const void* data, int size);
    // The same without the copy: the text or bytes must stay as they are
    // until the statement has been run or reset (Run() and Reset() drop
    // every binding, so nothing points at them after).
    void BindTextInPlace(int index, std::string_view text);
    void BindBlobInPlace(int index, const void* data, int size);

    // One step: SQLITE_ROW, SQLITE_DONE or an error code.
    [[nodiscard]] int Step();

    // Runs the statement to its end, then resets it and clears its bindings;
    // SQLITE_DONE on success, else the error code.
    [[nodiscard]] int Run();

    // Back to the start, bindings cleared.
    void Reset();

    // The handle, for reading columns.
    [[nodiscard]] sqlite3_stmt* Get() const { return statement.get(); }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* handle) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> statement;
};

} // namespace engine
