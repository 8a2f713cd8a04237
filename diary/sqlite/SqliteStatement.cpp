/*
 * Compiles one SQL statement, binds its values, steps through its rows and finalizes it at the
 * end. The usual order is bind, step until done, then reset before binding again. It keeps the raw
 * connection handle only to read error messages, so moving the SqliteDatabase does not disturb it.
 */
#include "diary/sqlite/SqliteStatement.h"

#include <utility>

#include <sqlite3.h>

namespace whiskora {

SqliteStatement::SqliteStatement(sqlite3* connection, const char* sql) : connection_(connection) {
    if (connection == nullptr) {
        error_ = SqliteError{SQLITE_MISUSE, "the database is not open"};
        return;
    }
    // The length -1 reads up to the terminating NUL. Only the first statement in the text is
    // compiled; anything after it is ignored.
    const int code = sqlite3_prepare_v2(connection, sql, -1, &statement_, nullptr);
    if (code != SQLITE_OK) failed(code);
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : connection_(other.connection_),
      statement_(std::exchange(other.statement_, nullptr)),
      error_(std::move(other.error_)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        connection_ = other.connection_;
        statement_ = std::exchange(other.statement_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool SqliteStatement::bind(int index, std::int64_t value) {
    const int code = sqlite3_bind_int64(statement_, index, value);
    return code == SQLITE_OK || failed(code);
}

bool SqliteStatement::bind(int index, std::string_view value) {
    // SQLite copies the text, so the caller's string may go at once.
    const int code = sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return code == SQLITE_OK || failed(code);
}

bool SqliteStatement::bind(int index, std::optional<std::int64_t> value) {
    if (value) return bind(index, *value);
    const int code = sqlite3_bind_null(statement_, index);
    return code == SQLITE_OK || failed(code);
}

SqliteStatement::Step SqliteStatement::step() {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return Step::row;
    if (code == SQLITE_DONE) return Step::done;
    failed(code);
    return Step::failed;
}

bool SqliteStatement::run() {
    Step result = step();
    while (result == Step::row) result = step();
    return result == Step::done;
}

// SQLite refuses to bind to a statement that has been stepped and not reset. Resetting alone keeps
// the old values, hence the separate clearing. The result of sqlite3_reset only repeats a failure
// step() already recorded.
void SqliteStatement::reset() {
    if (statement_ == nullptr) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::optional<std::int64_t> SqliteStatement::optionalInteger(int column) const {
    // SQLite reads NULL as integer 0, so the type is what tells a missing value from a stored 0.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
    return integer(column);
}

std::string SqliteStatement::text(int column) const {
    // Fetching the text may convert it to UTF-8, so the byte count is asked for afterwards. Using
    // that count also keeps embedded NULs.
    const auto* characters = sqlite3_column_text(statement_, column);
    if (characters == nullptr) return {};
    return std::string(reinterpret_cast<const char*>(characters),
                       static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

// Call it straight after the failing call, before another one replaces the connection's message.
// Always false, so callers can return it directly.
bool SqliteStatement::failed(int code) {
    // A statement that never compiled keeps the reason it did not.
    if (statement_ != nullptr || error_.code == 0) error_ = sqliteErrorOf(connection_, code);
    return false;
}

}  // namespace whiskora
