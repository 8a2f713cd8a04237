#pragma once

#include "engine/Direction.h"

namespace whiskora {

// The operations of the pet model that user input drives: the state machine's, or a test's
// recording of them.
class PetInput {
public:
    virtual ~PetInput() = default;

    virtual void registerKeystroke() = 0;
    virtual void stopDragging() = 0;
    virtual void registerPetting(double delta) = 0;
    virtual void stopPetting() = 0;
    virtual void updateDirection(Direction direction) = 0;
};

}  // namespace whiskora
