#pragma once

#include "platform/Time.h"

namespace whiskora {

enum class ReminderKind { stretch, water };

// How a reminder that showed went away.
enum class ReminderEnd {
    acknowledged,  // a press on the cat
    snoozed,       // "Snooze 5 Minutes"
    changed,       // its interval was set again or turned off while it showed
    breakTaken,    // the user was away for a break's length while it showed
};

enum class PomodoroEnd { completed, stopped };

// What the cat lives through that is worth remembering, told by the machine as it happens. Never
// which key: only that one was pressed. Called on the loop's thread; keyPressed and activity come
// with every key and pointer movement, so they must stay cheap.
class Diary {
public:
    virtual ~Diary() = default;

    virtual void keyPressed() = 0;
    // A key, a pointer movement or a click: the user is at the computer this minute.
    virtual void activity() = 0;
    virtual void reminderShown(ReminderKind kind) = 0;
    virtual void reminderEnded(ReminderKind kind, ReminderEnd end) = 0;
    virtual void pomodoroStarted() = 0;
    virtual void pomodoroEnded(PomodoroEnd end) = 0;
    // An absence of at least the break length, whether or not reminders pause meanwhile: it ended
    // at `end` on the loop's clock (the user's return) and lasted `length` seconds, time asleep
    // included.
    virtual void awaySpell(Instant end, Seconds length) = 0;
};

}  // namespace whiskora
