#include "engine/Reminder.h"

#include "engine/PetStateMachine.h"

namespace whiskora {

namespace {

constexpr Animation kTintAnimation{AnimationCurve::easeInOut, 0.3};

}  // namespace

template <class Interval>
Reminder<Interval>::Reminder(PetStateMachine& machine, ReminderKind kind, PetState showsAs, const char* text,
                             Property<Interval>& interval, Property<std::int64_t>& countdown, Property<double>& tint)
    : machine_(machine),
      kind_(kind),
      showsAs_(showsAs),
      text_(text),
      interval_(interval),
      countdown_(countdown),
      tint_(tint) {}

template <class Interval>
void Reminder<Interval>::set(Interval interval) {
    PetStateMachine::assign(interval_, interval);
}

template <class Interval>
bool Reminder<Interval>::isShowing() const {
    return machine_.currentState.get() == showsAs_;
}

template <class Interval>
void Reminder<Interval>::acknowledge() {
    if (isShowing()) restart(ReminderEnd::acknowledged, std::nullopt);
}

template <class Interval>
void Reminder<Interval>::snooze() {
    if (isShowing()) restart(ReminderEnd::snoozed, PetStateMachine::snoozeDuration);
}

template <class Interval>
void Reminder<Interval>::reset(ReminderEnd why) {
    restart(why, std::nullopt);
}

template <class Interval>
void Reminder<Interval>::load(Interval interval) {
    set(interval);
    PetStateMachine::assign(countdown_, interval.rawValue());
}

template <class Interval>
void Reminder<Interval>::update() {
    if (interval_.get().isOff()) return;
    // Until the last queued reset has run the countdown still belongs to the old interval (a tick
    // held back by a prompt runs there); the new interval counts from its full length.
    if (resetsPending_ > 0) return;
    // The user is away: the countdown stands still, and nothing fires.
    if (machine_.remindersPaused()) return;
    if (countdown_.get() > 0) {
        PetStateMachine::assign(countdown_, countdown_.get() - 1);
        return;
    }
    // Due (a negative countdown counts as run out): offered again every tick until it shows and
    // until it is reset. While the cat keeps quiet it waits, and shows when the quiet ends.
    if (machine_.isQuiet.get()) return;
    if (!machine_.transition(showsAs_)) return;
    // Offered again every tick while it shows, and again after the stretch reminder hid it: the
    // diary hears of it once, until it is reset.
    if (!shown_) {
        shown_ = true;
        if (machine_.diary_) machine_.diary_->reminderShown(kind_);
    }
    machine_.wakeUpIfNeeded();
    machine_.say(text_);
}

template <class Interval>
void Reminder<Interval>::saveAndReset() {
    machine_.settings_.saveInterval(interval_.get());
    reset(ReminderEnd::changed);
}

// The tint fades in when the cat enters this reminder's state and out when it leaves it.
template <class Interval>
void Reminder<Interval>::followState(const PetState& oldState, const PetState& newState) {
    const bool wasIn = oldState == showsAs_;
    const bool isIn = newState == showsAs_;
    if (wasIn != isIn) PetStateMachine::assign(tint_, isIn ? 1.0 : 0.0, kTintAnimation);
}

template <class Interval>
void Reminder<Interval>::restart(ReminderEnd why, std::optional<std::int64_t> countdown) {
    if (shown_) {
        shown_ = false;
        if (machine_.diary_) machine_.diary_->reminderEnded(kind_, why);
    }
    // Whether it was showing is decided now, not when the deferred half runs.
    const bool wasShowing = isShowing();
    ++resetsPending_;
    // The queued half holds the machine, and with it this reminder, until it has run.
    machine_.postHolding([this, wasShowing, countdown](PetStateMachine& m) {
        --resetsPending_;
        const Interval& interval = interval_.get();
        PetStateMachine::assign(countdown_, interval.isCustom() && countdown ? *countdown : interval.rawValue());
        if (!wasShowing) return;
        if (isShowing()) m.transition(PetState::idle(), true);
        m.restorePurrMessage();
    });
}

template class Reminder<StretchInterval>;
template class Reminder<WaterInterval>;

}  // namespace whiskora
