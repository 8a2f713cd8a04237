/*
 * Picks the pose for a look: hiding decides first, then the state, with the last paw or the wag
 * tick choosing between mirrored poses.
 */
#include "sprite/FrameSelection.h"

namespace whiskora {

FrameName selectFrame(const SpriteLook& look) {
    // Tested before the state, so a cat that types while hiding still peeks.
    if (look.isHiding) return FrameName::peekRight;
    switch (look.currentState.kind()) {
        case PetState::Case::typing:
            return look.lastTypedPaw == PawSide::left ? FrameName::typeLeft : FrameName::typeRight;
        case PetState::Case::dragging:
            return FrameName::drag;
        case PetState::Case::stretching:
        case PetState::Case::stretchReminder:
            return look.wagTick ? FrameName::stretchWagLeft : FrameName::stretchWagRight;
        case PetState::Case::looking:
        case PetState::Case::idle:
        case PetState::Case::petting:
        case PetState::Case::waterReminder:
            // These states have no pose of their own and share the seated one.
            break;
    }
    return FrameName::base;
}

}  // namespace whiskora
