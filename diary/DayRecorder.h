#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diary/DiaryRecords.h"
#include "engine/Diary.h"
#include "platform/MainLoop.h"
#include "platform/WallClock.h"

namespace whiskora {

// Keeps the diary of the day as the machine tells it: key presses and active minutes per local
// hour, and the reminders, pomodoros and away spells as events. What it has gathers in memory and
// goes to the sink at most once a minute, from a one-shot timer armed by the first thing not yet
// written, so that an idle cat has no wake-up. Runs on the loop's thread.
class DayRecorder final : public Diary {
public:
    // How long something recorded waits before it is written, and before a failed write is tried again.
    static constexpr Seconds writeInterval = 60;
    // What stays unwritten while the sink keeps failing: the last hours (the current one
    // included) and events; the oldest go first.
    static constexpr std::size_t keptHours = 24;
    static constexpr std::size_t keptEvents = 1000;

    // `instanceId` tells this program's events apart from any other's: event ids are
    // `instanceId + "-" + sequence`. The loop, clock and sink must outlive the recorder.
    DayRecorder(MainLoop& loop, const WallClock& clock, DiarySink& sink, std::string instanceId);
    ~DayRecorder() override;
    DayRecorder(const DayRecorder&) = delete;
    DayRecorder& operator=(const DayRecorder&) = delete;

    void keyPressed() override;
    void activity() override;
    void reminderShown(ReminderKind kind) override;
    void reminderEnded(ReminderKind kind, ReminderEnd end) override;
    void pomodoroStarted() override;
    void pomodoroEnded(PomodoroEnd end) override;
    void awaySpell(Instant end, Seconds length) override;

    // Writes what is unwritten now; kept for a later try if the write fails.
    void flush();
    // At quit: reminders still showing end as `quit`, and everything is written.
    void close();
    // Forgets everything recorded and not yet written, reminders and pomodoro under way included.
    void discardUnwritten();

private:
    // The local hour being counted; its counts are what has not been written of it.
    struct Slot {
        WallTime start;
        WallTime end;
        HourCounts counts;

        bool hasCounts() const { return counts.keys != 0 || counts.activeMinutes != 0; }
        void clearCounts() {
            counts.keys = 0;
            counts.activeMinutes = 0;
        }
    };
    // A reminder showing or a pomodoro running, with when it began on the loop's clock.
    struct OpenEvent {
        DiaryEvent event;
        Instant since;
    };

    HourCounts& hourAt(WallTime now);
    void startHour(WallTime now);
    void keepHour(const HourCounts& counts);
    std::optional<OpenEvent>& openReminder(ReminderKind kind);
    OpenEvent newEvent(DiaryEventKind kind, DiaryOutcome outcome);
    void finish(std::optional<OpenEvent>& open, DiaryOutcome outcome);
    std::string nextId();
    void keep(const DiaryEvent& event);
    void armWrite();
    void cancelWrite();

    MainLoop& loop_;
    const WallClock& clock_;
    DiarySink& sink_;
    std::string instanceId_;
    std::uint64_t nextSequence_ = 1;

    Slot slot_;
    // Earlier hours and events not yet written, oldest first.
    std::vector<HourCounts> hours_;
    std::vector<DiaryEvent> events_;
    std::optional<OpenEvent> stretch_;
    std::optional<OpenEvent> water_;
    std::optional<OpenEvent> pomodoro_;
    TimerHandle writeTimer_;
};

}  // namespace whiskora
