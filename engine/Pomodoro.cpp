#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::startPomodoro() {
    postHolding([](PetStateMachine& m) {
        // Starting again while one runs gives up the one that ran.
        if (m.isPomodoroActive.get()) m.tellPomodoroEnded(PomodoroEnd::stopped);
        if (m.diary_) m.diary_->pomodoroStarted();
        m.isPomodoroActive.set(true);
        m.pomodoroTimeRemaining.set(m.pomodoroDuration_);
    });
}

void PetStateMachine::stopPomodoro() {
    postHolding([](PetStateMachine& m) {
        if (m.isPomodoroActive.get()) m.tellPomodoroEnded(PomodoroEnd::stopped);
        m.isPomodoroActive.set(false);
    });
}

void PetStateMachine::updatePomodoro() {
    if (!isPomodoroActive.get()) return;
    const std::int64_t remaining = pomodoroTimeRemaining.get();
    if (remaining > 0) {
        pomodoroTimeRemaining.modify([](std::int64_t& seconds) { --seconds; });
    } else if (remaining == 0) {
        // The end waits while the cat keeps quiet, and is told when the quiet ends.
        if (isQuiet.get()) return;
        tellPomodoroEnded(PomodoroEnd::completed);
        isPomodoroActive.set(false);
        say(texts::pomodoroDone);
    }
}

void PetStateMachine::tellPomodoroEnded(PomodoroEnd end) {
    if (diary_) diary_->pomodoroEnded(end);
}

void PetStateMachine::acknowledgePomodoro() {
    if (purrMessage.get() == texts::pomodoroDone) restorePurrMessage();
}

}  // namespace whiskora
