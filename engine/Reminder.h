#pragma once

#include <cstdint>
#include <optional>

#include "engine/Diary.h"
#include "engine/PetState.h"
#include "engine/ReminderInterval.h"
#include "platform/Observable.h"

namespace whiskora {

class PetStateMachine;

// One of the cat's reminders (stretch or water): its interval and countdown, the state it shows as
// with its text and fur tint, and what the diary hears of it. The interval, countdown and tint are
// the machine's published properties, so the views observe them there; the reminder alone assigns
// them. It lives inside its machine and rides on the machine's one-second tick.
template <class Interval>
class Reminder {
public:
    template <class T>
    using Property = Published<T, PetStateMachine>;

    Reminder(PetStateMachine& machine, ReminderKind kind, PetState showsAs, const char* text,
             Property<Interval>& interval, Property<std::int64_t>& countdown, Property<double>& tint);
    Reminder(const Reminder&) = delete;
    Reminder& operator=(const Reminder&) = delete;

    // Setting an interval, also the one already set, saves it and restarts the countdown.
    void set(Interval interval);
    void turnOff() { set(Interval::off()); }
    bool isShowing() const;
    // The user has seen it: dismissed, and the countdown starts again. Nothing while it does not
    // show, so a press on the cat restarts no countdown.
    void acknowledge();
    // Dismissed as by an acknowledgement, but the next one comes after the machine's snooze
    // duration; from then on the interval runs as before.
    void snooze();
    // Restarts the countdown from the full interval, dismissing the reminder if it shows; `why` is
    // what the diary hears if it had shown.
    void reset(ReminderEnd why = ReminderEnd::changed);

private:
    friend class PetStateMachine;

    // The machine's steps: the interval read at start-up, one tick, every assignment of the
    // interval and every change of the cat's state.
    void load(Interval interval);
    void update();
    void saveAndReset();
    void followState(const PetState& oldState, const PetState& newState);
    // The countdown starts again from `countdown`, or from the full interval.
    void restart(ReminderEnd why, std::optional<std::int64_t> countdown);

    PetStateMachine& machine_;
    ReminderKind kind_;
    PetState showsAs_;
    const char* text_;
    Property<Interval>& interval_;
    Property<std::int64_t>& countdown_;
    Property<double>& tint_;
    // Resets requested whose queued halves have not run yet.
    int resetsPending_ = 0;
    // Shown and not reset since, even while the other reminder has taken the cat.
    bool shown_ = false;
};

extern template class Reminder<StretchInterval>;
extern template class Reminder<WaterInterval>;

}  // namespace whiskora
