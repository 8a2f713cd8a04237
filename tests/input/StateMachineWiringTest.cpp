#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/TestWorld.h"
#include "input/GlobalEventTracker.h"
#include "input/testing/FakeInputPlatform.h"

namespace whiskora {
namespace {

// The tracker driving the real model: what the desktop does shows up in the cat's state.
TEST(TrackerWithStateMachine, KeysPointerAndReleasesReachTheModel) {
    TestWorld world;
    testing::FakeInputPlatform platform;
    auto tracker = GlobalEventTracker::create(world.machine, platform, world.loop);
    tracker->startTracking();

    platform.keyCount = 1;
    world.advance(0.1);
    EXPECT_EQ(world.state(), PetState::typing(0.0));
    EXPECT_EQ(world.machine->lastTypedPaw.get(), PawSide::right);
    world.advance(0.6);
    EXPECT_EQ(world.state(), PetState::idle());

    platform.pointer = {560, 700};  // above the panel's centre (560, 580)
    platform.deliver(MonitorKind::globalPointerMoved);
    world.drain();
    EXPECT_EQ(world.state(), PetState::looking(Direction::up));

    world.machine->startDragging();
    world.drain();
    platform.deliver(MonitorKind::globalLeftMouseUp);
    world.drain();
    EXPECT_EQ(world.state(), PetState::idle());
}

}  // namespace
}  // namespace whiskora
