#pragma once

#include "engine/Direction.h"
#include "engine/PetState.h"

namespace whiskora {

class PetStateMachine;

// Everything the sprite's colours depend on. The shell may fill it with the in-between values of
// an animation it is showing (heat, tint amounts) instead of the model's final ones.
struct SpriteLook {
    PetState currentState = PetState::idle();
    bool isHiding = false;
    PawSide lastTypedPaw = PawSide::left;
    bool wagTick = false;
    double typingHeat = 0;
    double stretchColorAmount = 0;
    double waterColorAmount = 0;

    // The model's current values.
    static SpriteLook of(const PetStateMachine& machine);
};

}  // namespace whiskora
