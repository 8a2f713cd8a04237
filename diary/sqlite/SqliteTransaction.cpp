#include "diary/sqlite/SqliteTransaction.h"

namespace whiskora {

SqliteTransaction::SqliteTransaction(SqliteDatabase& database) : database_(database) {
    open_ = database_.execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction() {
    // A failed statement may have rolled it back already, and its error is still to be read.
    if (open_ && database_.inTransaction()) database_.execute("ROLLBACK");
}

bool SqliteTransaction::commit() {
    if (!open_ || !database_.execute("COMMIT")) return false;
    open_ = false;
    return true;
}

}  // namespace whiskora
