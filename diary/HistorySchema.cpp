#include "diary/HistorySchema.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "diary/HistoryFile.h"
#include "diary/sqlite/SqliteTransaction.h"

namespace whiskora {

namespace {

// Step n takes a file of layout n to layout n + 1, and says so in user_version.
constexpr std::array<const char*, kHistoryVersion> kMigrationSteps{
    // The first layout. It kept each hour's active minutes as a count, so two programs writing
    // the same hour counted a minute they shared twice.
    R"(CREATE TABLE hours(
           day TEXT NOT NULL,
           hour INTEGER NOT NULL,
           keys INTEGER NOT NULL DEFAULT 0,
           minutes INTEGER NOT NULL DEFAULT 0,
           PRIMARY KEY(day, hour)) WITHOUT ROWID;
       CREATE TABLE events(
           id TEXT NOT NULL PRIMARY KEY,
           day TEXT NOT NULL,
           kind TEXT NOT NULL,
           start INTEGER NOT NULL,
           "end" INTEGER,
           outcome TEXT NOT NULL,
           seconds INTEGER);
       CREATE INDEX events_by_day ON events(day);
       PRAGMA user_version = 1;)",
    // Active minutes as bits 0 to 59, merged by OR: a count of n becomes the hour's first n minutes.
    R"(UPDATE hours SET minutes = CASE
           WHEN minutes >= 60 THEN (1 << 60) - 1
           WHEN minutes <= 0 THEN 0
           ELSE (1 << minutes) - 1 END;
       PRAGMA user_version = 2;)",
};

}  // namespace

bool migrateHistory(SqliteDatabase& database) {
    SqliteTransaction transaction(database);
    if (!transaction.isOpen()) return false;
    // Read again under the write lock: another program may have migrated the file meanwhile.
    const auto version = database.integer("PRAGMA user_version");
    if (!version) return false;
    for (auto step = std::max<std::int64_t>(*version, 0); step < kHistoryVersion; ++step) {
        if (!database.execute(kMigrationSteps[static_cast<std::size_t>(step)])) return false;
    }
    return transaction.commit();
}

}  // namespace whiskora
