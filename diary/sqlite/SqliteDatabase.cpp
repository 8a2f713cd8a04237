/*
 * Wraps one sqlite3 handle so that a failing call becomes a false or empty result plus a stored
 * error_. connection_ is either a fully opened handle or null, and the methods test for null
 * before using it. Statements come from prepare() and borrow the handle, so they must be gone
 * before the database is.
 */
#include "diary/sqlite/SqliteDatabase.h"

#include <utility>

#include <sqlite3.h>

namespace whiskora {

SqliteDatabase::SqliteDatabase(const std::string& path, Access access) {
    const int flags = access == Access::readWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(path.c_str(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        error_ = sqliteErrorOf(connection, code);
        // SQLite usually hands back a handle even when opening fails, and it must still be closed.
        // The message belongs to that handle, so it is copied first.
        sqlite3_close(connection);
        return;
    }
    sqlite3_extended_result_codes(connection, 1);
    connection_ = connection;
}

// Closing null does nothing. With an unfinalized statement left, sqlite3_close refuses with
// SQLITE_BUSY and the connection stays open.
SqliteDatabase::~SqliteDatabase() { sqlite3_close(connection_); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), error_(std::move(other.error_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        sqlite3_close(connection_);
        connection_ = std::exchange(other.connection_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

void SqliteDatabase::setBusyTimeout(std::chrono::milliseconds timeout) {
    if (connection_ != nullptr) sqlite3_busy_timeout(connection_, static_cast<int>(timeout.count()));
}

bool SqliteDatabase::isReadOnly() const {
    return connection_ != nullptr && sqlite3_db_readonly(connection_, "main") == 1;
}

// Autocommit is off from BEGIN until COMMIT or a rollback, including one SQLite does by itself.
bool SqliteDatabase::inTransaction() const {
    return connection_ != nullptr && sqlite3_get_autocommit(connection_) == 0;
}

bool SqliteDatabase::execute(const char* sql) {
    // Not open: error() still says why.
    if (connection_ == nullptr) return false;
    const int code = sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || failed(code);
}

std::optional<std::int64_t> SqliteDatabase::integer(const char* sql) {
    SqliteStatement statement = prepare(sql);
    if (!statement.isReady()) return std::nullopt;
    // A statement that ends without a row also returns nothing, and then error_ holds code 0.
    if (statement.step() != SqliteStatement::Step::row) {
        error_ = statement.error();
        return std::nullopt;
    }
    return statement.integer(0);
}

SqliteStatement SqliteDatabase::prepare(const char* sql) {
    SqliteStatement statement(connection_, sql);
    // Not open: error() keeps saying why rather than that it is not open.
    if (!statement.isReady() && connection_ != nullptr) error_ = statement.error();
    return statement;
}

bool SqliteDatabase::failed(int code) {
    error_ = sqliteErrorOf(connection_, code);
    return false;
}

}  // namespace whiskora
