#include "diary/HistoryReader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "diary/DiaryRecords.h"
#include "diary/LocalTime.h"
#include "diary/sqlite/SqliteDatabase.h"

namespace whiskora {

namespace {

// An away spell counts as a break from this long.
constexpr std::int64_t kBreakSeconds = 5 * 60;

void countReminder(ReminderTally& tally, DiaryOutcome outcome) {
    ++tally.shown;
    switch (outcome) {
        case DiaryOutcome::acknowledged:
        case DiaryOutcome::breakTaken: ++tally.taken; break;
        case DiaryOutcome::snoozed: ++tally.snoozed; break;
        default: ++tally.missed;  // changed, still showing at quit, or never ended
    }
}

void countEvent(DaySummary& summary, DiaryEventKind kind, DiaryOutcome outcome, std::int64_t start,
                std::optional<std::int64_t> end) {
    switch (kind) {
        case DiaryEventKind::stretch: countReminder(summary.stretch, outcome); break;
        case DiaryEventKind::water: countReminder(summary.water, outcome); break;
        case DiaryEventKind::pomodoro:
            ++summary.pomodorosStarted;
            if (outcome == DiaryOutcome::completed) ++summary.pomodorosCompleted;
            if (outcome == DiaryOutcome::stopped) ++summary.pomodorosStopped;
            break;
        case DiaryEventKind::away:
            if (end && *end - start >= kBreakSeconds) {
                ++summary.breaks;
                summary.breakSeconds += *end - start;
            }
            break;
    }
}

// Fills a report of consecutive days from the file's rows; rows of other days, hours or names are
// passed over.
class ReportReading {
public:
    ReportReading(std::chrono::year_month_day today, int days) : today_(dayText(today)) {
        for (int back = days - 1; back >= 0; --back) {
            DaySummary summary;
            summary.day = dayText(daysBefore(today, back));
            indexOf_.emplace(summary.day, report_.days.size());
            report_.days.push_back(std::move(summary));
        }
    }

    // False when a query failed; error() says why.
    bool read(SqliteDatabase& database, std::int64_t version) {
        minutesAsBits_ = version >= 2;
        return readHours(database) && readEvents(database) && readStreak(database);
    }

    const SqliteError& error() const { return error_; }

    HistoryReport finish() {
        report_.today = report_.days.back();
        return std::move(report_);
    }

private:
    DaySummary* summaryOf(const std::string& day) {
        const auto found = indexOf_.find(day);
        return found == indexOf_.end() ? nullptr : &report_.days[found->second];
    }

    // The statement over the days shown, or one that failed, with the reason kept.
    SqliteStatement daysShown(SqliteDatabase& database, const char* sql) {
        SqliteStatement rows = database.prepare(sql);
        if (!rows.bind(1, report_.days.front().day) || !rows.bind(2, today_)) error_ = rows.error();
        return rows;
    }

    bool finished(SqliteStatement::Step last, const SqliteStatement& rows) {
        if (last == SqliteStatement::Step::done) return true;
        if (error_.code == 0) error_ = rows.error();
        return false;
    }

    bool readHours(SqliteDatabase& database) {
        SqliteStatement rows =
            daysShown(database, "SELECT day, hour, keys, minutes FROM hours WHERE day BETWEEN ?1 AND ?2");
        SqliteStatement::Step step;
        while ((step = rows.step()) == SqliteStatement::Step::row) {
            DaySummary* summary = summaryOf(rows.text(0));
            const std::int64_t hour = rows.integer(1);
            if (summary == nullptr || hour < 0 || hour > 23) continue;
            const std::int64_t keys = rows.integer(2);
            const int minutes = activeMinutes(rows.integer(3));
            summary->keys += keys;
            summary->activeMinutes += minutes;
            if (summary->day == today_) {
                report_.keysPerHour[static_cast<std::size_t>(hour)] += keys;
                report_.activeMinutesPerHour[static_cast<std::size_t>(hour)] += minutes;
            }
        }
        return finished(step, rows);
    }

    bool readEvents(SqliteDatabase& database) {
        SqliteStatement rows =
            daysShown(database, R"(SELECT day, kind, outcome, start, "end" FROM events WHERE day BETWEEN ?1 AND ?2)");
        SqliteStatement::Step step;
        while ((step = rows.step()) == SqliteStatement::Step::row) {
            DaySummary* summary = summaryOf(rows.text(0));
            const auto kind = eventKindNamed(rows.text(1));
            const auto outcome = outcomeNamed(rows.text(2));
            if (summary == nullptr || !kind || !outcome) continue;
            countEvent(*summary, *kind, *outcome, rows.integer(3), rows.optionalInteger(4));
        }
        return finished(step, rows);
    }

    // Back from today through the whole history, not only the days shown, until a day breaks it.
    // Only days with stretch reminders have rows, so the days without neither count nor break it.
    bool readStreak(SqliteDatabase& database) {
        SqliteStatement rows =
            database.prepare("SELECT day, outcome FROM events WHERE kind = ?1 AND day <= ?2 ORDER BY day DESC");
        if (!rows.bind(1, nameOf(DiaryEventKind::stretch)) || !rows.bind(2, today_)) error_ = rows.error();
        std::string day;
        ReminderTally tally;
        SqliteStatement::Step step;
        while ((step = rows.step()) == SqliteStatement::Step::row) {
            std::string rowDay = rows.text(0);
            if (rowDay != day) {
                if (!day.empty() && !countStreakDay(day, tally)) return true;
                day = std::move(rowDay);
                tally = ReminderTally{};
            }
            const auto outcome = outcomeNamed(rows.text(1));
            if (outcome) countReminder(tally, *outcome);
        }
        if (!finished(step, rows)) return false;
        if (!day.empty()) countStreakDay(day, tally);
        return true;
    }

    // False once the day breaks the streak; today does not while it is still going on.
    bool countStreakDay(const std::string& day, const ReminderTally& stretch) {
        if (stretch.shown == 0) return true;
        if (stretch.taken == stretch.shown) {
            ++report_.stretchStreak;
            return true;
        }
        return day == today_;
    }

    // The first layout kept a count; the second keeps the minutes as bits.
    int activeMinutes(std::int64_t stored) const {
        if (!minutesAsBits_) return static_cast<int>(std::clamp<std::int64_t>(stored, 0, 60));
        return std::popcount(static_cast<std::uint64_t>(stored) & kHourMinuteBits);
    }

    std::string today_;
    HistoryReport report_;
    std::unordered_map<std::string, std::size_t> indexOf_;
    bool minutesAsBits_ = true;
    SqliteError error_;
};

// Nothing when the file was read into `reading`, else the one line that says why not.
std::optional<std::string> readFile(const std::string& path, ReportReading& reading) {
    SqliteDatabase database(path, SqliteDatabase::Access::readOnly);
    database.setBusyTimeout(kHistoryBusyTimeout);
    const auto version = database.integer("PRAGMA user_version");
    if (!version) return "Cannot read the history file " + path + " (" + database.error().message + ").";
    if (*version < 0 || *version > kHistoryVersion) {
        return "The history file " + path + " has layout " + std::to_string(*version) +
               ", which only a newer Whiskora can read.";
    }
    // Layout 0: a file made but not yet laid out, with nothing in it.
    if (*version > 0 && !reading.read(database, *version)) {
        return "Cannot read the history file " + path + " (" + reading.error().message + ").";
    }
    return std::nullopt;
}

}  // namespace

HistoryReport readReport(const std::string& path, std::chrono::year_month_day today, int days,
                         const HistoryProblem& onProblem) {
    const int shown = std::clamp(days, 1, kHistoryDays);
    ReportReading reading(today, shown);
    std::error_code unknown;
    // Not there at all is no problem: nothing has been written yet. Any other doubt goes to SQLite.
    if (!std::filesystem::exists(path, unknown) && !unknown) return reading.finish();
    if (const auto problem = readFile(path, reading)) {
        onProblem(*problem);
        return ReportReading(today, shown).finish();
    }
    return reading.finish();
}

}  // namespace whiskora
