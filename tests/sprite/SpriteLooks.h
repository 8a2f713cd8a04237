#pragma once

#include "sprite/SpriteLook.h"

namespace whiskora::testing {

// The sprite's look in `state`, with the rest as a fresh pet has it unless given.
inline SpriteLook lookOf(PetState state, bool hiding = false, PawSide paw = PawSide::left, bool wag = false) {
    SpriteLook look;
    look.currentState = state;
    look.isHiding = hiding;
    look.lastTypedPaw = paw;
    look.wagTick = wag;
    return look;
}

}  // namespace whiskora::testing
