#include "diary/DayRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "diary/LocalTime.h"
#include "diary/RecordMerge.h"

namespace whiskora {

namespace {

constexpr int kMinutesPerHour = 60;
// An away spell is cut to this many of its last days: more could not stay unwritten anyway.
constexpr Seconds kLongestAwaySpell = static_cast<Seconds>(DayRecorder::keptEvents) * 24 * 3600;

WallTime::duration wallDuration(Seconds seconds) {
    return std::chrono::duration_cast<WallTime::duration>(std::chrono::duration<double>(seconds));
}

DiaryOutcome outcomeOf(ReminderEnd end) {
    switch (end) {
        case ReminderEnd::acknowledged: return DiaryOutcome::acknowledged;
        case ReminderEnd::snoozed: return DiaryOutcome::snoozed;
        case ReminderEnd::changed: return DiaryOutcome::changed;
        case ReminderEnd::breakTaken: return DiaryOutcome::breakTaken;
    }
    return DiaryOutcome::changed;
}

DiaryOutcome outcomeOf(PomodoroEnd end) {
    return end == PomodoroEnd::completed ? DiaryOutcome::completed : DiaryOutcome::stopped;
}

DiaryEventKind eventKindOf(ReminderKind kind) {
    return kind == ReminderKind::stretch ? DiaryEventKind::stretch : DiaryEventKind::water;
}

}  // namespace

DayRecorder::DayRecorder(MainLoop& loop, const WallClock& clock, DiarySink& sink, std::string instanceId)
    : loop_(loop), clock_(clock), sink_(sink), instanceId_(std::move(instanceId)) {}

DayRecorder::~DayRecorder() {
    cancelWrite();
}

void DayRecorder::keyPressed() {
    ++hourAt(clock_.now()).keys;
    armWrite();
}

void DayRecorder::activity() {
    const WallTime now = clock_.now();
    HourCounts& counts = hourAt(now);
    const auto minute = std::chrono::duration_cast<std::chrono::minutes>(now - slot_.start).count();
    counts.activeMinutes |= std::uint64_t{1} << std::clamp<decltype(minute)>(minute, 0, kMinutesPerHour - 1);
    armWrite();
}

// Per key only a comparison; the calendar is asked once the hour is over.
HourCounts& DayRecorder::hourAt(WallTime now) {
    if (now < slot_.start || now >= slot_.end) startHour(now);
    return slot_.counts;
}

void DayRecorder::startHour(WallTime now) {
    if (slot_.hasCounts()) keepHour(slot_.counts);
    LocalHour hour = localHourAt(now);
    slot_ = Slot{hour.start, hour.end, HourCounts{std::move(hour.day), hour.hour, 0, 0}};
}

// Counts of the same hour (the clock set back into it) add up, as the store adds them.
void DayRecorder::keepHour(const HourCounts& counts) {
    if (addHourCounts(hours_, counts) && hours_.size() >= keptHours) hours_.erase(hours_.begin());
}

void DayRecorder::reminderShown(ReminderKind kind) {
    std::optional<OpenEvent>& reminder = openReminder(kind);
    reminder = newEvent(eventKindOf(kind), DiaryOutcome::showing);
    keep(reminder->event);
}

void DayRecorder::reminderEnded(ReminderKind kind, ReminderEnd end) {
    std::optional<OpenEvent>& reminder = openReminder(kind);
    if (reminder && end == ReminderEnd::acknowledged) {
        reminder->event.seconds = std::llround(secondsBetween(reminder->since, loop_.now()));
    }
    finish(reminder, outcomeOf(end));
}

void DayRecorder::pomodoroStarted() {
    pomodoro_ = newEvent(DiaryEventKind::pomodoro, DiaryOutcome::running);
    keep(pomodoro_->event);
}

void DayRecorder::pomodoroEnded(PomodoroEnd end) {
    finish(pomodoro_, outcomeOf(end));
}

void DayRecorder::awaySpell(Instant end, Seconds length) {
    if (!(length >= 0)) return;
    // The return, on the calendar: as long ago as it was on the loop's clock.
    const WallTime returned = clock_.now() - std::chrono::duration_cast<WallTime::duration>(loop_.now() - end);
    WallTime from = returned - wallDuration(std::min(length, kLongestAwaySpell));
    // One event per local day it covers.
    for (;;) {
        const WallTime to = std::min(nextLocalMidnight(from), returned);
        keep(DiaryEvent{nextId(), localDay(from), DiaryEventKind::away, unixSeconds(from), unixSeconds(to),
                        DiaryOutcome::over, std::nullopt});
        if (to >= returned) return;
        from = to;
    }
}

std::optional<DayRecorder::OpenEvent>& DayRecorder::openReminder(ReminderKind kind) {
    return kind == ReminderKind::stretch ? stretch_ : water_;
}

DayRecorder::OpenEvent DayRecorder::newEvent(DiaryEventKind kind, DiaryOutcome outcome) {
    const WallTime now = clock_.now();
    return OpenEvent{DiaryEvent{nextId(), localDay(now), kind, unixSeconds(now), std::nullopt, outcome, std::nullopt},
                     loop_.now()};
}

// An end heard of without its start (the diary was set meanwhile, or discarded) has nothing to end.
void DayRecorder::finish(std::optional<OpenEvent>& event, DiaryOutcome outcome) {
    if (!event) return;
    event->event.end = unixSeconds(clock_.now());
    event->event.outcome = outcome;
    keep(event->event);
    event.reset();
}

std::string DayRecorder::nextId() {
    return instanceId_ + "-" + std::to_string(nextSequence_++);
}

// An event that moves on replaces what was kept of it.
void DayRecorder::keep(const DiaryEvent& event) {
    if (putEvent(events_, event) && events_.size() > keptEvents) events_.erase(events_.begin());
    armWrite();
}

void DayRecorder::armWrite() {
    if (writeTimer_) return;
    writeTimer_ = loop_.scheduleOnce(writeInterval, [this] { flush(); });
}

void DayRecorder::cancelWrite() {
    if (!writeTimer_) return;
    writeTimer_->invalidate();
    writeTimer_.reset();
}

void DayRecorder::flush() {
    cancelWrite();
    DiaryBatch batch{hours_, events_};
    if (slot_.hasCounts()) batch.hours.push_back(slot_.counts);
    if (batch.empty()) return;
    if (!sink_.write(batch)) {
        armWrite();
        return;
    }
    hours_.clear();
    events_.clear();
    // Written counts are added to the store's, so this hour counts on from nothing.
    slot_.clearCounts();
}

void DayRecorder::close() {
    finish(stretch_, DiaryOutcome::quit);
    finish(water_, DiaryOutcome::quit);
    flush();
}

void DayRecorder::discardUnwritten() {
    cancelWrite();
    hours_.clear();
    events_.clear();
    slot_.clearCounts();
    stretch_.reset();
    water_.reset();
    pomodoro_.reset();
}

}  // namespace whiskora
