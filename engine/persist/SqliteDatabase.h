#pragma once

#include "engine/persist/SqliteStatement.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// One SQLite connection; closed when it goes away.
class SqliteDatabase final {
public:
    // Opens (flags as for sqlite3_open_v2); false and ErrorMessage() on failure.
    [[nodiscard]] bool Open(const std::filesystem::path& file, int flags);

    // Closes the connection; statements prepared from it must be gone first.
    void Close();

    // Whether a connection is open.
    [[nodiscard]] bool IsOpen() const { return db != nullptr; }

    // Runs one SQL statement to its end; false and ErrorMessage() on failure.
    [[nodiscard]] bool Exec(std::string_view sql);

    // A prepared statement, hinted as long-lived (the store keeps its own);
    // empty on failure.
    [[nodiscard]] SqliteStatement Prepare(std::string_view sql);

    // The last error of this connection, or why it is not open.
    [[nodiscard]] std::string ErrorMessage() const;
    // Its extended result code (that of the failed open when not open), and
    // the system's errno behind the last I/O error (0 when none is known).
    [[nodiscard]] int ErrorCode() const;
    [[nodiscard]] int SystemErrno() const;

    // The handle, for calls this wrapper does not cover; null when closed.
    [[nodiscard]] sqlite3* Get() const { return db.get(); }

private:
    struct Closer {
        void operator()(sqlite3* handle) const;
    };
    std::unique_ptr<sqlite3, Closer> db;
    std::string openError;
    int openCode = 0;
    int openErrno = 0;
};

} // namespace engine
