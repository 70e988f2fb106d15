#include "engine/persist/SqliteDatabase.h"

#include <sqlite3.h>

namespace engine {
namespace {

// Must come before the library's first use (later it is refused, harmlessly):
// nothing here reads SQLite's memory statistics, and keeping them takes a
// global lock on every allocation it makes.
void ConfigureLibrary()
{
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    (void)configured;
}

} // namespace

void SqliteDatabase::Closer::operator()(sqlite3* handle) const
{
    sqlite3_close_v2(handle);
}

bool SqliteDatabase::Open(const std::filesystem::path& file, int flags)
{
    Close();
    ConfigureLibrary();
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &handle, flags, nullptr);
    // Even a failed open may hand back a handle that must be closed.
    db.reset(handle);
    if (rc != SQLITE_OK) {
        openError = handle != nullptr ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        openCode = handle != nullptr ? sqlite3_extended_errcode(handle) : rc;
        openErrno = handle != nullptr ? sqlite3_system_errno(handle) : 0;
        db.reset();
        return false;
    }
    sqlite3_extended_result_codes(handle, 1);
    return true;
}

void SqliteDatabase::Close()
{
    db.reset();
    openError = "not open";
    openCode = SQLITE_MISUSE;
    openErrno = 0;
}

bool SqliteDatabase::Exec(std::string_view sql)
{
    SqliteStatement statement = Prepare(sql);
    return statement && statement.Run() == SQLITE_DONE;
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql)
{
    if (!db) {
        return {};
    }
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v3(db.get(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &handle,
            nullptr) != SQLITE_OK) {
        sqlite3_finalize(handle);
        return {};
    }
    return SqliteStatement(handle);
}

std::string SqliteDatabase::ErrorMessage() const
{
    return db ? sqlite3_errmsg(db.get()) : openError;
}

int SqliteDatabase::ErrorCode() const
{
    return db ? sqlite3_extended_errcode(db.get()) : openCode;
}

int SqliteDatabase::SystemErrno() const
{
    return db ? sqlite3_system_errno(db.get()) : openErrno;
}

} // namespace engine
