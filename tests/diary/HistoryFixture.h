/*
 * Gives each history test a folder of its own, a calendar on a virtual loop and short builders for
 * hours and events. A test writes through `store()`, then checks the outcome with `report()` or
 * straight in the file with `queryNumber` and `fileText`. Stores and reports share one path, one
 * clock and one list of problems, so a count of problems covers both.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "diary/DiaryRecords.h"
#include "diary/HistoryReader.h"
#include "diary/HistoryStore.h"
#include "diary/LocalTime.h"
#include "diary/sqlite/SqliteDatabase.h"
#include "platform/testing/LoopWallClock.h"
#include "platform/testing/VirtualLoop.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora::testing {

inline std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, so two equal reads do not prove that
    // the file is there.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The first value a query gives on the file, read the way any other program would.
inline std::int64_t queryNumber(const std::string& path, const char* sql) {
    // Read-only, so that a check cannot change the file it looks at.
    SqliteDatabase database(path, SqliteDatabase::Access::readOnly);
    const auto value = database.integer(sql);
    // A failed query marks the test as failed but lets it run on with -1.
    EXPECT_TRUE(value.has_value()) << sql << ": " << database.error().message;
    return value.value_or(-1);
}

inline HourCounts hourOf(const std::string& day, int hour, std::int64_t keys, std::uint64_t minutes) {
    return HourCounts{day, hour, keys, minutes};
}

inline DaySummary emptyDay(const std::string& day) {
    DaySummary summary;
    summary.day = day;
    return summary;
}

inline DiaryEvent eventOf(const std::string& id, const std::string& day, DiaryEventKind kind, DiaryOutcome outcome,
                          std::int64_t start = 1000, std::optional<std::int64_t> end = std::nullopt) {
    DiaryEvent event;
    event.id = id;
    event.day = day;
    event.kind = kind;
    event.outcome = outcome;
    event.start = start;
    event.end = end;
    return event;
}

// A folder with the history file's path in it, a calendar that moves with a virtual loop, and
// every problem the stores and reports told.
class HistoryTest : public ::testing::Test {
protected:
    // Noon UTC, so that the local date is 15 June in zones less than twelve hours from UTC.
    HistoryTest() : clock_(loop_, std::chrono::sys_days{std::chrono::year{2026} / 6 / 15} + std::chrono::hours{12}) {}

    void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }

    std::string folder() const { return folder_.path(); }
    std::string path() const { return folder_.path() + "/whiskora/history.sqlite3"; }
    std::chrono::year_month_day today() const { return localDate(clock_.now()); }
    std::string dayBack(int days) const { return dayText(daysBefore(today(), days)); }

    // The callback holds `this`, so a store must not outlive the test that made it.
    HistoryStore store() {
        return HistoryStore(path(), clock_, [this](const std::string& problem) { problems_.push_back(problem); });
    }

    // `days` includes today: 2 gives yesterday and today.
    HistoryReport report(int days = 7) {
        return readReport(path(), today(), days, [this](const std::string& problem) { problems_.push_back(problem); });
    }

    void moveOnDays(int days) { loop_.advance(days * 24.0 * 3600.0); }

    std::vector<std::string> problems_;

private:
    // The clock is built on the loop, so `loop_` has to be declared before `clock_`.
    TemporaryFolder folder_;
    VirtualLoop loop_;
    LoopWallClock clock_;
};

}  // namespace whiskora::testing
