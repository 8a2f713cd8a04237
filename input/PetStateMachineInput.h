#pragma once

#include <memory>

#include "engine/PetStateMachine.h"
#include "input/PetInput.h"

namespace whiskora {

// Hands the tracker's calls to the one state machine, which it keeps alive.
class PetStateMachineInput final : public PetInput {
public:
    explicit PetStateMachineInput(std::shared_ptr<PetStateMachine> stateMachine);

    void registerKeystroke() override;
    void stopDragging() override;
    void registerPetting(double delta) override;
    void stopPetting() override;
    void updateDirection(Direction direction) override;

private:
    std::shared_ptr<PetStateMachine> stateMachine_;
};

}  // namespace whiskora
