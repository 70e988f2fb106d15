/*
 * Owns a prepared SQLite statement and wraps binding, stepping and resetting it. After binding, a
 * caller either lets Run take it to the end, or calls Step for each row and then Reset.
 */
#include "engine/persist/SqliteStatement.h"

#include <sqlite3.h>

namespace engine {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* handle) const
{
    sqlite3_finalize(handle);
}

SqliteStatement::SqliteStatement(sqlite3_stmt* handle)
    : statement(handle)
{
}

void SqliteStatement::BindInt(int index, long long value)
{
    sqlite3_bind_int64(statement.get(), index, value);
}

void SqliteStatement::BindText(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text before returning, so the caller's buffer may go
    // at once.
    sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void SqliteStatement::BindBlob(int index, const void* data, int size)
{
    sqlite3_bind_blob(statement.get(), index, data, size, SQLITE_TRANSIENT);
}

void SqliteStatement::BindTextInPlace(int index, std::string_view text)
{
    sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::BindBlobInPlace(int index, const void* data, int size)
{
    sqlite3_bind_blob(statement.get(), index, data, size, SQLITE_STATIC);
}

int SqliteStatement::Step()
{
    return statement ? sqlite3_step(statement.get()) : SQLITE_MISUSE;
}

int SqliteStatement::Run()
{
    int rc = Step();
    // Rows are discarded; a caller that wants them must use Step.
    while (rc == SQLITE_ROW) {
        rc = Step();
    }
    Reset();
    return rc;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(statement.get());
    // sqlite3_reset keeps the bindings, so they need clearing separately.
    sqlite3_clear_bindings(statement.get());
}

} // namespace engine
