/*
 * Checks what a report makes of the stored hours and events: the sums of a day, the list of days
 * up to today, the counts by hour and the streak of stretch reminders. Most tests write one batch
 * through a store and read it back with `report()`, which goes to the file by its path. The rest
 * give it no file, a file that is being written, or one it cannot read. In these cases too a
 * report has all its days, and it leaves the folder as it found it.
 */
#include <filesystem>
#include <map>

#include "diary/sqlite/SqliteTransaction.h"
#include "tests/diary/HistoryFixture.h"

namespace whiskora::testing {
namespace {

using ReportTest = HistoryTest;

TEST_F(ReportTest, TalliesRemindersPomodorosAndBreaksOfADay) {
    const std::string day = dayText(today());
    DiaryBatch batch;
    int id = 0;
    // Numbers the events, because an event with an id already stored would replace the earlier
    // one.
    auto add = [&](DiaryEventKind kind, DiaryOutcome outcome, std::int64_t start = 0,
                   std::optional<std::int64_t> end = std::nullopt) {
        batch.events.push_back(eventOf(std::to_string(id++), day, kind, outcome, start, end));
    };
    // Each reminder gets every one of the six outcomes once. Acknowledged and breakTaken count as
    // taken, snoozed stands on its own, and changed, quit and showing count as missed: 2 + 1 + 3 =
    // 6.
    for (const DiaryEventKind kind : {DiaryEventKind::stretch, DiaryEventKind::water}) {
        for (const DiaryOutcome outcome : {DiaryOutcome::acknowledged, DiaryOutcome::breakTaken, DiaryOutcome::snoozed,
                                           DiaryOutcome::changed, DiaryOutcome::quit, DiaryOutcome::showing}) {
            add(kind, outcome);
        }
    }
    // One more for water alone, 7 shown and 3 taken, so that the two tallies cannot be mixed up
    // unnoticed.
    add(DiaryEventKind::water, DiaryOutcome::acknowledged);
    // A running pomodoro counts as started and nothing more: 4 started, 2 completed, 1 stopped.
    for (const DiaryOutcome outcome :
         {DiaryOutcome::running, DiaryOutcome::completed, DiaryOutcome::completed, DiaryOutcome::stopped}) {
        add(DiaryEventKind::pomodoro, outcome);
    }
    add(DiaryEventKind::away, DiaryOutcome::over, 1000, 1299);  // shorter than a break
    // Exactly 300 seconds is just long enough to count; the 299 above are not, and add nothing to
    // the seconds either.
    add(DiaryEventKind::away, DiaryOutcome::over, 2000, 2300);
    add(DiaryEventKind::away, DiaryOutcome::over, 5000, 6200);
    // Another day's events stay on their day.
    batch.events.push_back(eventOf("yesterday", dayBack(1), DiaryEventKind::water, DiaryOutcome::acknowledged));
    ASSERT_TRUE(store().write(batch));

    DaySummary expected;
    expected.day = day;
    expected.stretch = ReminderTally{.shown = 6, .taken = 2, .snoozed = 1, .missed = 3};
    expected.water = ReminderTally{.shown = 7, .taken = 3, .snoozed = 1, .missed = 3};
    expected.pomodorosStarted = 4;
    expected.pomodorosCompleted = 2;
    expected.pomodorosStopped = 1;
    expected.breaks = 2;
    expected.breakSeconds = 300 + 1200;
    // Two days, so that the front of the list is yesterday and the back is today.
    const HistoryReport read = report(2);
    EXPECT_EQ(read.today, expected);
    EXPECT_EQ(read.days.back(), expected);
    EXPECT_EQ(read.days.front().water.taken, 1);
}

TEST_F(ReportTest, ListsEveryDayOldestFirstWithZerosWhereNothingWasKept) {
    DiaryBatch batch;
    // Written out of order on purpose of the check: the report has to sort. The day five back lies
    // just outside a report of five days, which reaches from four days back to today, so its 1000
    // keys must not show up.
    batch.hours = {hourOf(dayBack(3), 23, 40, 0b1), hourOf(dayBack(0), 0, 7, 0b11), hourOf(dayBack(0), 23, 8, 0b1),
                   hourOf(dayBack(5), 12, 1000, 0b1)};
    ASSERT_TRUE(store().write(batch));

    const HistoryReport read = report(5);
    ASSERT_EQ(read.days.size(), 5u);
    // Oldest first: index 0 is four days back, index 1 three days back with 40 keys, and index 4
    // today with 7 + 8.
    const std::int64_t keys[] = {0, 40, 0, 0, 15};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(read.days[static_cast<std::size_t>(i)].day, dayBack(4 - i));
        EXPECT_EQ(read.days[static_cast<std::size_t>(i)].keys, keys[i]) << read.days[static_cast<std::size_t>(i)].day;
    }
    EXPECT_EQ(read.days[2], emptyDay(dayBack(2)));
    EXPECT_EQ(read.keysPerHour[0], 7);
    // The counts by hour are those of today alone; the 40 keys at the same hour three days back
    // are not in them.
    EXPECT_EQ(read.keysPerHour[23], 8);
    EXPECT_EQ(read.activeMinutesPerHour[0], 2);
    EXPECT_EQ(read.today.activeMinutes, 3);
}

// A day counts when all its stretch reminders were taken, and an earlier day with one that was not
// ends the streak. A day without any is passed over, and so is today as long as it does not count
// itself, because it is not over yet.
TEST_F(ReportTest, CountsTheStretchStreakBackFromToday) {
    constexpr auto taken = DiaryOutcome::acknowledged;
    constexpr auto away = DiaryOutcome::breakTaken;
    constexpr auto missed = DiaryOutcome::changed;
    constexpr auto snoozed = DiaryOutcome::snoozed;
    constexpr auto showing = DiaryOutcome::showing;
    struct Case {
        const char* name;
        std::map<int, std::vector<DiaryOutcome>> daysBack;  // days back from today: its stretch reminders
        int reportDays;
        int streak;
    };
    // In "a day without reminders" days 1 and 3 count, day 2 is passed over and day 4 ends the
    // streak at 2. In the last case the report shows one day, yet the streak goes on through days
    // 0 to 3 and over the gap to day 9, which makes 5.
    const Case cases[] = {
        {"nothing", {}, 7, 0},
        {"today and yesterday", {{0, {taken, away}}, {1, {taken}}}, 7, 2},
        {"today still going on", {{0, {taken, showing}}, {1, {taken}}, {2, {taken}}}, 7, 2},
        {"today missed one", {{0, {missed}}, {1, {taken}}}, 7, 1},
        {"a day without reminders", {{1, {taken}}, {2, {}}, {3, {taken}}, {4, {taken, missed}}, {5, {taken}}}, 7, 2},
        {"a snoozed one breaks it", {{0, {taken}}, {1, {snoozed, taken}}, {2, {taken}}}, 7, 1},
        {"longer than the days shown", {{0, {taken}}, {1, {taken}}, {2, {taken}}, {3, {taken}}, {9, {taken}}}, 1, 5},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The ids start again at 0 in each case, and events left from the case before would count
        // as well.
        ASSERT_TRUE(store().clear());
        DiaryBatch batch;
        for (const auto& [back, outcomes] : each.daysBack) {
            for (const DiaryOutcome outcome : outcomes) {
                batch.events.push_back(
                    eventOf(std::to_string(batch.events.size()), dayBack(back), DiaryEventKind::stretch, outcome));
            }
            // Other reminders neither count nor break it.
            batch.events.push_back(
                eventOf("water" + std::to_string(back), dayBack(back), DiaryEventKind::water, missed));
        }
        ASSERT_TRUE(store().write(batch));
        EXPECT_EQ(report(each.reportDays).stretchStreak, each.streak);
    }
    EXPECT_TRUE(problems_.empty());
}

TEST_F(ReportTest, NoFileIsAReportOfZeros) {
    const HistoryReport read = report(3);
    ASSERT_EQ(read.days.size(), 3u);
    EXPECT_EQ(read.today, emptyDay(dayText(today())));
    EXPECT_EQ(read.stretchStreak, 0);
    EXPECT_TRUE(problems_.empty());
    // Asking for a report must not make the file; that is left to the store.
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(ReportTest, ReadsWhatIsCommittedWhileAnotherProgramIsWriting) {
    HistoryStore history = store();
    DiaryBatch batch;
    batch.hours = {hourOf(dayText(today()), 6, 11, 1)};
    ASSERT_TRUE(history.write(batch));

    SqliteDatabase writer(path(), SqliteDatabase::Access::readWrite);
    // A second connection holds a transaction open while the report reads, as another program in
    // the middle of a write would.
    SqliteTransaction writing(writer);
    ASSERT_TRUE(writing.isOpen()) << writer.error().message;
    ASSERT_TRUE(writer.execute("UPDATE hours SET keys = 1000")) << writer.error().message;
    // The change to 1000 is not committed yet, so the report still sees the last committed state.
    EXPECT_EQ(report().today.keys, 11);
    ASSERT_TRUE(writing.commit());
    EXPECT_EQ(report().today.keys, 1000);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(ReportTest, AFileThatCannotBeReadIsToldAndLeftAsItIs) {
    // No store runs in this test, so nothing else would make the folder.
    std::filesystem::create_directories(folder() + "/whiskora");
    struct Case {
        const char* name;
        std::string (*make)(const std::string& path);
        const char* told;
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) {
             writeFile(path, std::string(2048, '?'));
             return std::string();
         },
         "Cannot read"},
        {"a newer layout",
         [](const std::string& path) {
             SqliteDatabase newer(path, SqliteDatabase::Access::readWrite);
             newer.execute("PRAGMA user_version = 7");
             return std::string();
         },
         "newer"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Takes away the file of the case before; on the first round there is none, and remove
        // accepts that.
        std::filesystem::remove(path());
        problems_.clear();
        each.make(path());
        const std::string before = fileText(path());
        // What cannot be read gives the same zeros as no file; only the problem told makes the
        // difference.
        EXPECT_EQ(report().today, emptyDay(dayText(today())));
        ASSERT_EQ(problems_.size(), 1u);
        EXPECT_NE(problems_[0].find(each.told), std::string::npos) << problems_[0];
        EXPECT_EQ(fileText(path()), before);
        // The file itself is the only entry: unlike a store, a report sets no damaged copy aside,
        // and it leaves no side files behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder() + "/whiskora"), {}), 1);
    }
}

}  // namespace
}  // namespace whiskora::testing
