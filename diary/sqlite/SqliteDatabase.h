#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "diary/sqlite/SqliteError.h"
#include "diary/sqlite/SqliteStatement.h"

struct sqlite3;

namespace whiskora {

// One connection to an SQLite database file, closed with the object. Calls that fail return false
// (or nothing) and leave SQLite's code and message in error(); nothing throws.
class SqliteDatabase {
public:
    // readWrite makes the file when it is missing; readOnly never writes to it.
    enum class Access { readWrite, readOnly };

    SqliteDatabase(const std::string& path, Access access);
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // False when the file could not be opened; error() says why.
    bool isOpen() const { return connection_ != nullptr; }
    const SqliteError& error() const { return error_; }

    // How long a call waits for another connection's lock before it fails with SQLITE_BUSY.
    void setBusyTimeout(std::chrono::milliseconds timeout);
    // True where SQLite opened the file read-only although writing was asked for (a read-only file).
    bool isReadOnly() const;
    // Whether a transaction is open: a failed statement may have rolled it back already.
    bool inTransaction() const;

    // Runs statements that take no values (schema, pragmas, transaction control).
    bool execute(const char* sql);
    // The first column of the first row of a statement without values, such as a pragma.
    std::optional<std::int64_t> integer(const char* sql);
    // A statement to bind values to; check its isReady().
    SqliteStatement prepare(const char* sql);

private:
    bool failed(int code);

    sqlite3* connection_ = nullptr;
    SqliteError error_;
};

}  // namespace whiskora
