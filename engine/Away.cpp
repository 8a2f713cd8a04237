#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::registerActivity() {
    lastActivity_ = loop_.now();
}

bool PetStateMachine::isAway() const {
    if (!pauseRemindersWhileAway.get()) return false;
    return sessionAway_ || secondsBetween(lastActivity_, loop_.now()) >= awayAfter;
}

void PetStateMachine::setPauseRemindersWhileAway(bool pause) {
    settings_.savePauseRemindersWhileAway(pause);
    pauseRemindersWhileAway.set(pause);
    // Turned off: the countdowns go on from where they stood, and no break is credited.
    if (!pause) {
        absenceStart_.reset();
        unseenAbsence_ = 0;
    }
    updateAbsence();
}

void PetStateMachine::setSessionAway(bool away) {
    sessionAway_ = away;
    // Unlocking or waking is the user's return, seen or not by the input.
    if (!away) registerActivity();
    updateAbsence();
}

void PetStateMachine::registerSleep(Seconds slept) {
    if (absenceStart_ && slept > 0) unseenAbsence_ += slept;
}

void PetStateMachine::updateAbsence() {
    const bool away = isAway();
    if (away && !absenceStart_) {
        // The absence began with the last thing the user did, not when it was noticed.
        absenceStart_ = lastActivity_;
        unseenAbsence_ = 0;
    } else if (!away && absenceStart_) {
        const Seconds absence = secondsBetween(*absenceStart_, lastActivity_) + unseenAbsence_;
        absenceStart_.reset();
        unseenAbsence_ = 0;
        if (absence >= breakAfter) resetStretchTimer();
    }
}

}  // namespace whiskora
