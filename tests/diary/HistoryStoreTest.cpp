/*
 * Checks the writing side of the history: where the file lies, what a batch does to rows already
 * there, when old days go and how the file is deleted. The tests write through one store or two,
 * then look at the file with SQL or through a report. Keys add up, minutes merge as bits and an
 * event replaces the one with the same id, which lets several stores share one file. Old days are
 * pruned when a store opens and on the first write of a later day.
 */
#include <filesystem>

#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

using StoreTest = HistoryTest;

// The path follows from the two arguments alone, so this test needs no folder and no fixture.
TEST(HistoryFilePath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::optional<std::string> path;
    };
    // A data folder that is unset, empty or relative gives way to the home folder, and a slash at
    // its end is not doubled. Without an absolute home folder to fall back on there is no path at
    // all.
    const Case cases[] = {
        {"/data", "/home/me", "/data/whiskora/history.sqlite3"},
        {"/data/", "/home/me", "/data/whiskora/history.sqlite3"},
        {nullptr, "/home/me", "/home/me/.local/share/whiskora/history.sqlite3"},
        {"", "/home/me", "/home/me/.local/share/whiskora/history.sqlite3"},
        {"relative/data", "/home/me", "/home/me/.local/share/whiskora/history.sqlite3"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "relative", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(historyFilePath(each.dataHome, each.home), each.path)
            << (each.dataHome ? each.dataHome : "(unset)") << " " << (each.home ? each.home : "(unset)");
    }
}

TEST_F(StoreTest, MakesItsFolderAndWritesWhatTheReportReadsBack) {
    // The local name hides the method, which is why the call goes through `this`.
    const std::string today = dayText(this->today());
    {
        HistoryStore history = store();
        DiaryBatch batch;
        batch.hours = {hourOf(today, 9, 120, 0b111), hourOf(today, 10, 30, 1)};
        batch.events = {eventOf("a", today, DiaryEventKind::water, DiaryOutcome::acknowledged)};
        EXPECT_TRUE(history.write(batch));
    }
    EXPECT_EQ(queryNumber(path(), "PRAGMA user_version"), kHistoryVersion);
    const auto folderPermissions = std::filesystem::status(folder() + "/whiskora").permissions();
    // The mask keeps the nine permission bits and drops others, such as a set-group-ID bit taken
    // over from the parent folder. What remains must be access for the owner alone.
    EXPECT_EQ(folderPermissions & std::filesystem::perms::all, std::filesystem::perms::owner_all);
    const HistoryReport read = report();
    EXPECT_EQ(read.today.keys, 150);
    // Three bits in hour 9 and one in hour 10.
    EXPECT_EQ(read.today.activeMinutes, 4);
    EXPECT_EQ(read.keysPerHour[9], 120);
    EXPECT_EQ(read.activeMinutesPerHour[10], 1);
    EXPECT_EQ(read.today.water.taken, 1);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(StoreTest, AddsKeysMergesMinutesAndReplacesEventsAcrossWritersOfOneFile) {
    const std::string today = dayText(this->today());
    // Both stores are open on the same file at once, and the second one writes on top of what the
    // first one wrote.
    HistoryStore first = store();
    HistoryStore second = store();
    DiaryBatch shown;
    shown.hours = {hourOf(today, 8, 3, 0b0011)};
    shown.events = {eventOf("stretch-1", today, DiaryEventKind::stretch, DiaryOutcome::showing)};
    DiaryBatch taken;
    taken.hours = {hourOf(today, 8, 4, 0b0110)};
    taken.events = {eventOf("stretch-1", today, DiaryEventKind::stretch, DiaryOutcome::acknowledged, 1000, 1030)};
    taken.events.back().seconds = 30;
    ASSERT_TRUE(first.write(shown));
    ASSERT_TRUE(second.write(taken));

    EXPECT_EQ(queryNumber(path(), "SELECT keys FROM hours"), 7);
    // 0b0011 and 0b0110 share minute 1, which counts once: 0b0111 is 3 minutes, where adding would
    // give 4. The keys above do add, 3 + 4.
    EXPECT_EQ(queryNumber(path(), "SELECT minutes FROM hours"), 0b0111);
    // The same id in both batches leaves one row, with the end and seconds of the later write.
    EXPECT_EQ(queryNumber(path(), "SELECT COUNT(*) FROM events"), 1);
    EXPECT_EQ(queryNumber(path(), R"(SELECT "end" FROM events)"), 1030);
    EXPECT_EQ(queryNumber(path(), "SELECT seconds FROM events"), 30);
    EXPECT_EQ(report().today.stretch, (ReminderTally{.shown = 1, .taken = 1}));
}

TEST_F(StoreTest, KeepsOnlyTheMinutesOfAnHour) {
    HistoryStore history = store();
    DiaryBatch batch;
    // All 64 bits are set, but an hour has only minutes 0 to 59, so the top four must be dropped.
    batch.hours = {hourOf(dayText(today()), 0, 0, ~std::uint64_t{0})};
    ASSERT_TRUE(history.write(batch)) << (problems_.empty() ? "" : problems_[0]);
    EXPECT_EQ(report().today.activeMinutes, 60);
}

TEST_F(StoreTest, PrunesWhatIsOlderThan400DaysOnceADay) {
    HistoryStore history = store();
    auto oldBatch = [this] {
        DiaryBatch batch;
        for (const int back : {399, 400, 401}) {
            // The number of keys is the age of the day, so a query on `keys` tells which days are
            // left.
            batch.hours.push_back(hourOf(dayBack(back), 12, back, 1));
            batch.events.push_back(
                eventOf("e" + std::to_string(back), dayBack(back), DiaryEventKind::away, DiaryOutcome::over));
        }
        return batch;
    };
    auto keptDays = [this] {
        // Two counts in one number: rows of hours as the tens, rows of events as the units, so 33
        // means three of each.
        return queryNumber(path(), "SELECT COUNT(*) FROM hours") * 10 +
               queryNumber(path(), "SELECT COUNT(*) FROM events");
    };
    ASSERT_TRUE(history.write(oldBatch()));
    // Pruned on open only: the store that wrote them does not prune again the same day.
    EXPECT_TRUE(history.write(DiaryBatch{}));
    EXPECT_EQ(keptDays(), 33);

    { HistoryStore opened = store(); }
    // Day 401 is gone and day 400 stays, as the limit itself is still kept.
    EXPECT_EQ(keptDays(), 22);
    EXPECT_EQ(queryNumber(path(), "SELECT MIN(keys) FROM hours"), 399);

    // A day later the two days left are 400 and 401 back. Even an empty batch prunes on the new
    // day, which leaves one row of each.
    moveOnDays(1);
    EXPECT_TRUE(history.write(DiaryBatch{}));
    EXPECT_EQ(keptDays(), 11);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(StoreTest, ClearDeletesTheFileAndStartsANewOneOnTheNextWrite) {
    HistoryStore history = store();
    DiaryBatch batch;
    batch.hours = {hourOf(dayText(today()), 1, 5, 1)};
    ASSERT_TRUE(history.write(batch));
    // Makes sure that there is a side file for `clear` to delete, not just the main file.
    ASSERT_TRUE(std::filesystem::exists(path() + "-wal"));

    EXPECT_TRUE(history.clear());
    for (const char* ending : kHistoryFileEndings) EXPECT_FALSE(std::filesystem::exists(path() + ending)) << ending;
    EXPECT_EQ(report().today.keys, 0);

    ASSERT_TRUE(history.write(batch));
    // 5 and not 10: the same batch went into a new file, and nothing of the old one came back.
    EXPECT_EQ(report().today.keys, 5);
    EXPECT_TRUE(problems_.empty());
}

}  // namespace
}  // namespace whiskora::testing
