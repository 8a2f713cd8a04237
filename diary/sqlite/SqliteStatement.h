#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "diary/sqlite/SqliteError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace whiskora {

// A prepared statement of one connection, finalized with the object. Values only ever reach SQL
// through bind(), never through the statement's text. Calls that fail return false and leave
// SQLite's code and message in error().
class SqliteStatement {
public:
    enum class Step { row, done, failed };

    SqliteStatement(sqlite3* connection, const char* sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // False when the SQL did not compile; error() says why.
    bool isReady() const { return statement_ != nullptr; }
    const SqliteError& error() const { return error_; }

    // Parameters count from 1, as in SQLite.
    bool bind(int index, std::int64_t value);
    bool bind(int index, std::string_view value);
    // Nothing binds NULL.
    bool bind(int index, std::optional<std::int64_t> value);

    Step step();
    // Steps a statement that returns no rows to its end.
    bool run();
    // Ready to run again, with every parameter back to NULL.
    void reset();

    // Columns count from 0; read only after step() gave a row.
    std::int64_t integer(int column) const;
    std::optional<std::int64_t> optionalInteger(int column) const;
    std::string text(int column) const;

private:
    bool failed(int code);

    sqlite3* connection_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    SqliteError error_;
};

}  // namespace whiskora
