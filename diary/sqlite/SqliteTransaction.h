#pragma once

#include "diary/sqlite/SqliteDatabase.h"

namespace whiskora {

// A write transaction that takes the write lock when it begins, so that a second writer waits
// for the busy timeout there instead of failing halfway; rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& database);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // False when the transaction could not begin; the database's error() says why.
    bool isOpen() const { return open_; }
    bool commit();

private:
    SqliteDatabase& database_;
    bool open_ = false;
};

}  // namespace whiskora
