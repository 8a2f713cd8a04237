#include "engine/PetStateMachine.h"

namespace whiskora {

template <class Interval>
struct PetStateMachine::Reminder {
    Property<Interval> PetStateMachine::*interval;
    Property<std::int64_t> PetStateMachine::*countdown;
    int PetStateMachine::*resetsPending;
    bool PetStateMachine::*shown;
    ReminderKind kind;
    PetState (*state)();
    const char* text;
    void (SavedSettings::*save)(Interval);
};

const PetStateMachine::Reminder<StretchInterval> PetStateMachine::stretchReminder_{
    &PetStateMachine::stretchInterval, &PetStateMachine::timeUntilStretch, &PetStateMachine::stretchResetsPending_,
    &PetStateMachine::stretchShown_, ReminderKind::stretch, &PetState::stretchReminder, texts::stretchReminder,
    &SavedSettings::saveStretchInterval};

const PetStateMachine::Reminder<WaterInterval> PetStateMachine::waterReminder_{
    &PetStateMachine::waterInterval, &PetStateMachine::timeUntilWater, &PetStateMachine::waterResetsPending_,
    &PetStateMachine::waterShown_, ReminderKind::water, &PetState::waterReminder, texts::waterReminder,
    &SavedSettings::saveWaterInterval};

template <class Interval>
void PetStateMachine::updateReminder(const Reminder<Interval>& reminder) {
    if ((this->*reminder.interval).get().isOff()) return;
    // Until the last queued reset has run the countdown still belongs to the old interval (a tick
    // held back by a prompt runs there); the new interval counts from its full length.
    if (this->*reminder.resetsPending > 0) return;
    // The user is away: the countdown stands still, and nothing fires.
    if (pausingAbsence_.start) return;
    Property<std::int64_t>& countdown = this->*reminder.countdown;
    if (countdown.get() > 0) {
        countdown.modify([](std::int64_t& seconds) { --seconds; });
        return;
    }
    // Due (a negative countdown counts as run out): offered again every tick until it shows and
    // until it is reset. While the cat keeps quiet it waits, and shows when the quiet ends.
    if (isQuiet.get()) return;
    if (!transition(reminder.state())) return;
    // Offered again every tick while it shows, and again after the stretch reminder hid it: the
    // diary hears of it once, until it is reset.
    if (!(this->*reminder.shown)) {
        this->*reminder.shown = true;
        if (diary_) diary_->reminderShown(reminder.kind);
    }
    wakeUpIfNeeded();
    purrMessage.set(reminder.text);
    showPurrMessage.set(true);
}

template <class Interval>
void PetStateMachine::resetReminder(const Reminder<Interval>& reminder, ReminderEnd why,
                                    std::optional<std::int64_t> countdown) {
    if (this->*reminder.shown) {
        this->*reminder.shown = false;
        if (diary_) diary_->reminderEnded(reminder.kind, why);
    }
    // Whether it was showing is decided now, not when the deferred half runs.
    const bool wasShowing = currentState.get() == reminder.state();
    ++(this->*reminder.resetsPending);
    postHolding([&reminder, wasShowing, countdown](PetStateMachine& m) {
        --(m.*reminder.resetsPending);
        const auto& interval = (m.*reminder.interval).get();
        (m.*reminder.countdown).set(interval.isCustom() && countdown ? *countdown : interval.rawValue());
        if (!wasShowing) return;
        if (m.currentState.get() == reminder.state()) m.transition(PetState::idle(), true);
        m.purrMessage.set(m.basePurrMessage.get());
        m.showPurrMessage.set(m.baseShowPurrMessage.get());
    });
}

template <class Interval>
void PetStateMachine::acknowledgeReminder(const Reminder<Interval>& reminder) {
    if (currentState.get() == reminder.state()) resetReminder(reminder, ReminderEnd::acknowledged);
}

template <class Interval>
void PetStateMachine::saveIntervalAndReset(const Reminder<Interval>& reminder) {
    (settings_.*reminder.save)((this->*reminder.interval).get());
    resetReminder(reminder, ReminderEnd::changed);
}

void PetStateMachine::wireReminderSteps() {
    stretchInterval.setAfterAssignment([this](const StretchInterval&) { saveIntervalAndReset(stretchReminder_); });
    waterInterval.setAfterAssignment([this](const WaterInterval&) { saveIntervalAndReset(waterReminder_); });
}

void PetStateMachine::snoozeReminder() {
    const PetState& state = currentState.get();
    if (state == stretchReminder_.state()) resetReminder(stretchReminder_, ReminderEnd::snoozed, snoozeDuration);
    if (state == waterReminder_.state()) resetReminder(waterReminder_, ReminderEnd::snoozed, snoozeDuration);
}

void PetStateMachine::setStretchInterval(StretchInterval interval) { stretchInterval.set(interval); }
void PetStateMachine::setWaterInterval(WaterInterval interval) { waterInterval.set(interval); }
void PetStateMachine::updateStretchReminder() { updateReminder(stretchReminder_); }
void PetStateMachine::updateWaterReminder() { updateReminder(waterReminder_); }
void PetStateMachine::resetStretchTimer() { resetReminder(stretchReminder_, ReminderEnd::changed); }
void PetStateMachine::resetWaterTimer() { resetReminder(waterReminder_, ReminderEnd::changed); }
void PetStateMachine::takeStretchBreak() { resetReminder(stretchReminder_, ReminderEnd::breakTaken); }
void PetStateMachine::acknowledgeStretch() { acknowledgeReminder(stretchReminder_); }
void PetStateMachine::acknowledgeWater() { acknowledgeReminder(waterReminder_); }

}  // namespace whiskora
