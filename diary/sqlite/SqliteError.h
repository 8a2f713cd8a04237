#pragma once

#include <string>

struct sqlite3;

namespace whiskora {

// What SQLite said when a call failed: its extended result code and its message, kept so that the
// caller can tell a full disk from a damaged file and say which.
struct SqliteError {
    int code = 0;
    std::string message;

    // The primary result code (SQLITE_FULL, SQLITE_CORRUPT...) without the extended detail.
    int primaryCode() const { return code & 0xff; }
};

// The error the connection reports for the call that returned `code`.
SqliteError sqliteErrorOf(sqlite3* connection, int code);

}  // namespace whiskora
