#include <gtest/gtest.h>

#include <memory>

#include "engine/PetStateMachine.h"
#include "input/GlobalEventTracker.h"
#include "input/PetStateMachineInput.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"
#include "tests/input/FakeInputPlatform.h"

namespace whiskora {
namespace {

// The tracker driving the real model: what the desktop does shows up in the cat's state.
TEST(TrackerWithStateMachine, KeysPointerAndReleasesReachTheModel) {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    testing::FakeInputPlatform platform;
    auto machine = PetStateMachine::create(loop, store, random);
    auto tracker =
        GlobalEventTracker::create(std::make_shared<PetStateMachineInput>(machine), platform, loop);
    tracker->startTracking();

    platform.keyCount = 1;
    loop.advance(0.1);
    EXPECT_EQ(machine->currentState.get(), PetState::typing(0.0));
    EXPECT_EQ(machine->lastTypedPaw.get(), PawSide::right);
    loop.advance(0.6);
    EXPECT_EQ(machine->currentState.get(), PetState::idle());

    platform.pointer = {560, 700};  // above the panel's centre (560, 580)
    platform.deliver(MonitorKind::globalPointerMoved);
    loop.runUntilIdle();
    EXPECT_EQ(machine->currentState.get(), PetState::looking(Direction::up));

    machine->startDragging();
    loop.runUntilIdle();
    platform.deliver(MonitorKind::globalLeftMouseUp);
    loop.runUntilIdle();
    EXPECT_EQ(machine->currentState.get(), PetState::idle());
}

}  // namespace
}  // namespace whiskora
