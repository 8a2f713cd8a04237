#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace whiskora {

// What the diary keeps, as it goes to the history file. Days are the user's local dates
// ("YYYY-MM-DD"), times whole seconds since the Unix epoch.

// One local hour of one day: key presses (a count, never which key) and the minutes of that
// hour with any activity, as bits 0 to 59, so that two writers of the same hour merge by OR.
struct HourCounts {
    std::string day;
    int hour = 0;
    std::int64_t keys = 0;
    std::uint64_t activeMinutes = 0;

    bool operator==(const HourCounts&) const = default;
};

enum class DiaryEventKind { stretch, water, pomodoro, away };

// How an event stands: reminders end acknowledged, snoozed, changed (interval set again or
// turned off), with a break away from the computer, or still showing at quit; pomodoros run,
// complete or are stopped; an away spell is over when written.
enum class DiaryOutcome { showing, acknowledged, snoozed, changed, breakTaken, quit, running, completed, stopped, over };

// One event; written again under the same id as it moves on (a reminder shown, then taken), so
// that a crash keeps what was known at the last write. Ids are unique across programs.
struct DiaryEvent {
    std::string id;
    std::string day;  // the local date of its start
    DiaryEventKind kind = DiaryEventKind::stretch;
    std::int64_t start = 0;
    std::optional<std::int64_t> end;
    DiaryOutcome outcome = DiaryOutcome::showing;
    // A reminder acknowledged: the seconds from showing to the press.
    std::optional<std::int64_t> seconds;

    bool operator==(const DiaryEvent&) const = default;
};

// What has not been written yet: counts to add to what the file holds, events to put in place.
struct DiaryBatch {
    std::vector<HourCounts> hours;
    std::vector<DiaryEvent> events;

    bool empty() const { return hours.empty() && events.empty(); }
};

// Where the diary writes. False when the batch could not be written; it is then kept and tried
// again later.
class DiarySink {
public:
    virtual ~DiarySink() = default;
    virtual bool write(const DiaryBatch& batch) = 0;
};

const char* nameOf(DiaryEventKind kind);
const char* nameOf(DiaryOutcome outcome);
std::optional<DiaryEventKind> eventKindNamed(const std::string& name);
std::optional<DiaryOutcome> outcomeNamed(const std::string& name);

}  // namespace whiskora
