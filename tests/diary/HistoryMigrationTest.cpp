/*
 * Checks that a file of the first layout keeps its content when a store brings it to the second.
 * The old file is built with plain SQL, read by a report as it stands, converted by opening a
 * store, and then written to and read again. The layouts differ in an hour's minutes, once a count
 * and now one bit for each minute, and `user_version` tells them apart.
 */
#include <filesystem>

#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

class MigrationTest : public HistoryTest {
protected:
    // A file of the first layout, in which an hour's active minutes were a count.
    void makeFirstLayoutFile() {
        // SQLite makes a missing file but not a missing folder.
        std::filesystem::create_directories(folder() + "/whiskora");
        SqliteDatabase database(path(), SqliteDatabase::Access::readWrite);
        ASSERT_TRUE(database.execute(R"(
            CREATE TABLE hours(day TEXT NOT NULL, hour INTEGER NOT NULL, keys INTEGER NOT NULL DEFAULT 0,
                               minutes INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(day, hour)) WITHOUT ROWID;
            CREATE TABLE events(id TEXT NOT NULL PRIMARY KEY, day TEXT NOT NULL, kind TEXT NOT NULL,
                                start INTEGER NOT NULL, "end" INTEGER, outcome TEXT NOT NULL, seconds INTEGER);
            CREATE INDEX events_by_day ON events(day);
            PRAGMA user_version = 1;)"))
            << database.error().message;
        SqliteStatement hour = database.prepare("INSERT INTO hours VALUES(?1, ?2, ?3, ?4)");
        // A part of an hour, a whole hour and none at all; together 3 + 60 + 0 = 63 active
        // minutes.
        for (const auto& [at, keys, count] : {std::tuple{9, 100, 3}, {10, 5, 60}, {11, 0, 0}}) {
            // A statement that has run takes new values only after a reset.
            hour.reset();
            ASSERT_TRUE(hour.bind(1, dayText(today())) && hour.bind(2, std::int64_t{at}) &&
                        hour.bind(3, std::int64_t{keys}) && hour.bind(4, std::int64_t{count}) && hour.run())
                << hour.error().message;
        }
        SqliteStatement event =
            database.prepare("INSERT INTO events VALUES('e1', ?1, 'stretch', 1000, 1060, 'acknowledged', 60)");
        ASSERT_TRUE(event.bind(1, dayText(today())) && event.run()) << event.error().message;
    }

    // Looks the row up by hour alone, which is enough while the file holds a single day.
    std::int64_t minutesAt(int hour) {
        SqliteDatabase database(path(), SqliteDatabase::Access::readOnly);
        SqliteStatement statement = database.prepare("SELECT minutes FROM hours WHERE hour = ?1");
        EXPECT_TRUE(statement.bind(1, std::int64_t{hour}));
        EXPECT_EQ(statement.step(), SqliteStatement::Step::row) << statement.error().message;
        return statement.integer(0);
    }
};

TEST_F(MigrationTest, TurnsEachCountOfMinutesIntoTheHoursFirstMinutes) {
    // An ASSERT in a helper leaves only the helper, so this stops the test too if the file could
    // not be made.
    ASSERT_NO_FATAL_FAILURE(makeFirstLayoutFile());
    // Read as it is, before any store has touched it.
    EXPECT_EQ(report().today.activeMinutes, 63);

    // Opening the store is enough to convert the file; the checks below come before any write.
    HistoryStore history = store();
    EXPECT_EQ(queryNumber(path(), "PRAGMA user_version"), 2);
    // Which minutes were active is not in a count, so 3 becomes the lowest three bits, and the 60
    // below becomes bits 0 to 59.
    EXPECT_EQ(minutesAt(9), 0b111);
    EXPECT_EQ(minutesAt(10), (std::int64_t{1} << 60) - 1);
    EXPECT_EQ(minutesAt(11), 0);

    DiaryBatch batch;
    // Minutes 1, 2 and 5. Minutes 1 and 2 are already set by the conversion, so 0b111 and 0b100110
    // merge into 0b100111, 4 minutes, while the keys add up to 100 + 1. The day then has 4 + 60 +
    // 0 = 64 minutes.
    batch.hours = {hourOf(dayText(today()), 9, 1, 0b100110)};
    ASSERT_TRUE(history.write(batch));
    const HistoryReport read = report();
    EXPECT_EQ(read.activeMinutesPerHour[9], 4);
    EXPECT_EQ(read.keysPerHour[9], 101);
    EXPECT_EQ(read.today.activeMinutes, 64);
    // The event made with the old layout still counts after the conversion.
    EXPECT_EQ(read.today.stretch, (ReminderTally{.shown = 1, .taken = 1}));
    EXPECT_TRUE(problems_.empty());
}

}  // namespace
}  // namespace whiskora::testing
