/*
 * Takes a snapshot of the state machine's values, so drawing needs only the look.
 */
#include "sprite/SpriteLook.h"

#include "engine/PetStateMachine.h"

namespace whiskora {

SpriteLook SpriteLook::of(const PetStateMachine& machine) {
    // Designated initialisers must follow the order in which SpriteLook declares its members.
    return SpriteLook{
        .currentState = machine.currentState.get(),
        .isHiding = machine.isHiding.get(),
        .lastTypedPaw = machine.lastTypedPaw.get(),
        .wagTick = machine.wagTick.get(),
        .typingHeat = machine.typingHeat.get(),
        .stretchColorAmount = machine.stretchColorAmount.get(),
        .waterColorAmount = machine.waterColorAmount.get(),
    };
}

}  // namespace whiskora
