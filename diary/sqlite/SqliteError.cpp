#include "diary/sqlite/SqliteError.h"

#include <sqlite3.h>

namespace whiskora {

SqliteError sqliteErrorOf(sqlite3* connection, int code) {
    // Without a connection (out of memory at open) SQLite still names the code.
    const char* message = connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    return SqliteError{code, message != nullptr ? message : ""};
}

}  // namespace whiskora
