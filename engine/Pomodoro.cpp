#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::startPomodoro() {
    postHolding([](PetStateMachine& m) {
        m.isPomodoroActive.set(true);
        m.pomodoroTimeRemaining.set(m.pomodoroDuration_);
    });
}

void PetStateMachine::stopPomodoro() {
    postHolding([](PetStateMachine& m) { m.isPomodoroActive.set(false); });
}

void PetStateMachine::updatePomodoro() {
    if (!isPomodoroActive.get()) return;
    const std::int64_t remaining = pomodoroTimeRemaining.get();
    if (remaining > 0) {
        pomodoroTimeRemaining.modify([](std::int64_t& seconds) { --seconds; });
    } else if (remaining == 0) {
        // The end waits while the cat keeps quiet, and is told when the quiet ends.
        if (isQuiet.get()) return;
        isPomodoroActive.set(false);
        purrMessage.set(texts::pomodoroDone);
        showPurrMessage.set(true);
    }
}

void PetStateMachine::acknowledgePomodoro() {
    if (purrMessage.get() != texts::pomodoroDone) return;
    purrMessage.set(basePurrMessage.get());
    showPurrMessage.set(baseShowPurrMessage.get());
}

}  // namespace whiskora
