#include "engine/PetStateMachine.h"

namespace whiskora {

std::optional<Seconds> PetStateMachine::Absence::update(bool away, Instant lastActivity) {
    if (away && !start) {
        // The absence began with the last thing the user did, not when it was noticed.
        start = lastActivity;
        unseen = 0;
    } else if (!away && start) {
        const Seconds length = secondsBetween(*start, lastActivity) + unseen;
        forget();
        return length;
    }
    return std::nullopt;
}

void PetStateMachine::Absence::addSleep(Seconds slept) {
    if (start && slept > 0) unseen += slept;
}

void PetStateMachine::registerActivity() {
    lastActivity_ = loop_.now();
    if (diary_) diary_->activity();
}

bool PetStateMachine::isUserAway() const {
    return sessionAway_ || secondsBetween(lastActivity_, loop_.now()) >= awayAfter;
}

bool PetStateMachine::isAway() const {
    return pauseRemindersWhileAway.get() && isUserAway();
}

void PetStateMachine::setPauseRemindersWhileAway(bool pause) {
    settings_.savePauseRemindersWhileAway(pause);
    pauseRemindersWhileAway.set(pause);
    // Turned off: the countdowns go on from where they stood, and no break is credited.
    if (!pause) pausingAbsence_.forget();
    updateAbsence();
}

void PetStateMachine::setSessionAway(bool away) {
    sessionAway_ = away;
    // Unlocking or waking is the user's return, seen or not by the input.
    if (!away) registerActivity();
    updateAbsence();
}

void PetStateMachine::registerSleep(Seconds slept) {
    pausingAbsence_.addSleep(slept);
    diaryAbsence_.addSleep(slept);
}

void PetStateMachine::updateAbsence() {
    const bool userAway = isUserAway();
    if (const auto absence = pausingAbsence_.update(userAway && pauseRemindersWhileAway.get(), lastActivity_)) {
        // A break away from the computer: the stretch countdown starts again, and a showing stretch
        // reminder counts as taken.
        if (*absence >= breakAfter) stretch_.reset(ReminderEnd::breakTaken);
    }
    if (const auto absence = diaryAbsence_.update(userAway, lastActivity_)) {
        if (diary_ && *absence >= breakAfter) diary_->awaySpell(lastActivity_, *absence);
    }
}

}  // namespace whiskora
