#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::updateDirection(Direction direction) {
    registerInteraction();
    const Instant requested = loop_.now();
    // Too soon after the last accepted change: dropped, not postponed.
    if (!(secondsBetween(lastDirectionChange_, requested) > debounceInterval)) return;
    postHolding([direction, requested](PetStateMachine& m) {
        // The stamp is the request's time, and moves only when the gaze was taken.
        if (m.transition(PetState::looking(direction))) m.lastDirectionChange_ = requested;
    });
}

}  // namespace whiskora
