/*
 * Forwards each call unchanged to the state machine, so that a caller needs to know only the
 * PetInput interface.
 */
#include "input/PetStateMachineInput.h"

#include <cstdlib>
#include <utility>

namespace whiskora {

// Null is ruled out once here, which lets the forwarding methods below dereference the pointer
// without a check.
PetStateMachineInput::PetStateMachineInput(std::shared_ptr<PetStateMachine> stateMachine)
    : stateMachine_(std::move(stateMachine)) {
    // The tracker cannot work without its model.
    if (!stateMachine_) std::abort();
}

void PetStateMachineInput::registerKeystroke() { stateMachine_->registerKeystroke(); }
void PetStateMachineInput::stopDragging() { stateMachine_->stopDragging(); }
void PetStateMachineInput::registerPetting(double delta) { stateMachine_->registerPetting(delta); }
void PetStateMachineInput::stopPetting() { stateMachine_->stopPetting(); }
void PetStateMachineInput::updateDirection(Direction direction) { stateMachine_->updateDirection(direction); }

}  // namespace whiskora
