/*
 * Turns keystrokes into a typing state with a heat from 0 to 1. Each keystroke is stamped into a
 * queue; a deferred step restarts the end-of-typing timer and drops stamps that left the window,
 * and a further one computes the heat from those that remain. When the timer runs out, typing
 * gives way to idle.
 */
#include "engine/PetStateMachine.h"

namespace whiskora {

namespace {

constexpr Seconds kKeystrokeWindow = 3.0;
constexpr double kColdRate = 1.25;  // keystrokes per second below which the heat is 0
constexpr double kHotRate = 5.83;   // keystrokes per second from which the heat is 1
// The width of the ramp, 5.83 - 1.25; it has to follow a change of either rate, or the heat jumps
// at the hot end.
constexpr double kRampDivisor = 4.58;
constexpr Seconds kEndOfTyping = 0.5;
constexpr Seconds kIdleHideAfter = 15.0;
constexpr Animation kHeatAnimation{AnimationCurve::linear, 0.2};

double heatForRate(double rate) {
    if (rate < kColdRate) return 0.0;
    if (rate >= kHotRate) return 1.0;
    // Twelve keystrokes in the 3 s window are 4 per second: (4 - 1.25) / 4.58 gives about 0.6.
    return (rate - kColdRate) / kRampDivisor;
}

}  // namespace

void PetStateMachine::registerKeystroke() {
    registerInteraction();
    if (diary_) diary_->keyPressed();
    // Queued ahead of the keystroke step, so a hidden cat is back before it starts typing.
    wakeUpIfNeeded();
    keystrokes_.push_back(loop_.now());
    lastTypedPaw.set(lastTypedPaw.get() == PawSide::left ? PawSide::right : PawSide::left);
    postHolding([](PetStateMachine& m) {
        m.isCurrentlyTyping_ = true;
        if (m.typingTimer_) m.typingTimer_->invalidate();
        m.typingTimer_ = m.onceWeak(kEndOfTyping, [](PetStateMachine& timed) {
            timed.postHolding([](PetStateMachine& ending) {
                ending.isCurrentlyTyping_ = false;
                ending.updateTypingState();
            });
        });
        m.updateTypingHeat();
    });
}

void PetStateMachine::updateTypingHeat() {
    const Instant now = loop_.now();
    // Stamps are appended in time order, so the loop can stop at the first one still inside the
    // window.
    while (!keystrokes_.empty() && secondsBetween(keystrokes_.front(), now) > kKeystrokeWindow) {
        keystrokes_.pop_front();
    }
    postHolding([](PetStateMachine& m) { m.recalculateHeat(); });

    if (secondsBetween(lastInteractionTime_, now) > kIdleHideAfter) {
        postHolding([](PetStateMachine& m) {
            const PetState& state = m.currentState.get();
            // A cat being dragged or showing a reminder stays in view, however long the user has
            // been inactive.
            const bool mayHide = state != PetState::dragging() && !m.isInReminderState();
            if (!m.isHiding.get() && mayHide) m.isHiding.set(true);
        });
    }
}

void PetStateMachine::recalculateHeat() {
    const double rate = static_cast<double>(keystrokes_.size()) / kKeystrokeWindow;
    typingHeat.set(heatForRate(rate), kHeatAnimation);
    updateTypingState();
}

void PetStateMachine::updateTypingState() {
    if (isCurrentlyTyping_) {
        transition(PetState::typing(typingHeat.get()));
    } else if (currentState.get().is(PetState::Case::typing)) {
        // Leaves typing only, so a state that replaced it meanwhile is kept.
        transition(PetState::idle(), true);
    }
}

}  // namespace whiskora
