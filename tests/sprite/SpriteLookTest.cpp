#include "sprite/SpriteLook.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace whiskora {
namespace {

TEST(SpriteLook, ReadsTheModelsCurrentValues) {
    TestWorld world;
    auto& machine = world.machine;
    machine->transition(PetState::typing(0.75));
    machine->isHiding.set(true);
    machine->lastTypedPaw.set(PawSide::right);
    machine->wagTick.set(true);
    machine->typingHeat.set(0.75);
    machine->stretchColorAmount.set(0.25);
    machine->waterColorAmount.set(0.5);

    const SpriteLook look = SpriteLook::of(*machine);
    EXPECT_EQ(look.currentState, PetState::typing(0.75));
    EXPECT_TRUE(look.isHiding);
    EXPECT_EQ(look.lastTypedPaw, PawSide::right);
    EXPECT_TRUE(look.wagTick);
    EXPECT_EQ(look.typingHeat, 0.75);
    EXPECT_EQ(look.stretchColorAmount, 0.25);
    EXPECT_EQ(look.waterColorAmount, 0.5);
}

}  // namespace
}  // namespace whiskora
