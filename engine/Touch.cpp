/*
 * Turns strokes and drags on the cat into state changes. Each stroke adds to a running distance
 * and restarts a pause timer; enough time and distance together offer petting, and when the timer
 * runs out both measures start over. Dragging is forced instead of offered.
 */
#include "engine/PetStateMachine.h"

namespace whiskora {

namespace {

constexpr Seconds kStrokePause = 0.5;
constexpr Seconds kShortestPettingStroke = 1.2;
constexpr double kLeastPettingTravel = 30.0;

}  // namespace

void PetStateMachine::registerPetting(double delta) {
    registerInteraction();
    pettingAccumulator_ += delta;
    if (pettingTimer_) pettingTimer_->invalidate();
    pettingTimer_ = onceWeak(kStrokePause, [](PetStateMachine& m) {
        m.postHolding([](PetStateMachine& held) { held.stopPetting(); });
    });
    const Instant now = loop_.now();
    if (!pettingStartTime_) pettingStartTime_ = now;
    const bool longEnough = secondsBetween(*pettingStartTime_, now) >= kShortestPettingStroke;
    // Four strokes of 10 spread over 1.3 s reach 40 and count; three reach exactly 30 and do not.
    if (longEnough && pettingAccumulator_ > kLeastPettingTravel) {
        postHolding([](PetStateMachine& m) { m.transition(PetState::petting()); });
    }
}

void PetStateMachine::stopPetting() {
    pettingAccumulator_ = 0;
    pettingStartTime_.reset();
    // Another state may have taken over since the last stroke, and forcing idle would cut it off.
    if (currentState.get() == PetState::petting()) transition(PetState::idle(), true);
}

void PetStateMachine::startDragging() {
    registerInteraction();
    postHolding([](PetStateMachine& m) {
        m.transition(PetState::dragging(), true);
        m.isHiding.set(false);
        m.typingHeat.set(0.0);
    });
}

void PetStateMachine::stopDragging() {
    // A release is a click, wherever it happened.
    registerActivity();
    postHolding([](PetStateMachine& m) {
        if (m.currentState.get() == PetState::dragging()) m.transition(PetState::idle(), true);
    });
}

}  // namespace whiskora
