#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/PetStateMachine.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {

// A machine on the virtual loop. The idle draw comes out as 5 unless a test scripts it, so no
// stretch starts by accident. The loop is declared first so that it outlives the machine.
class EngineTest : public ::testing::Test {
protected:
    void start() {
        machine = PetStateMachine::create(loop, store, random);
        loop.runUntilIdle();
    }

    // Puts the machine in `state` at once, bypassing priorities.
    void force(const PetState& state) { machine->transition(state, true); }

    PetState state() const { return machine->currentState.get(); }

    // What a press of the primary button on the cat calls, in its order.
    void press() {
        machine->startDragging();
        machine->acknowledgeStretch();
        machine->acknowledgeWater();
        machine->acknowledgePomodoro();
    }

    // Moves to `seconds` after the loop's start, to the nearest nanosecond.
    void advanceTo(double seconds) { loop.advance(seconds - loop.elapsed()); }

    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    std::shared_ptr<PetStateMachine> machine;
};

}  // namespace whiskora
