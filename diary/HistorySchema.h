#pragma once

#include "diary/sqlite/SqliteDatabase.h"

namespace whiskora {

// Brings the history file's layout up to kHistoryVersion in one write transaction: made from
// nothing on a new file, migrated step by step from an older one, left alone when another program
// got there first. False with the database's error when that failed.
bool migrateHistory(SqliteDatabase& database);

}  // namespace whiskora
