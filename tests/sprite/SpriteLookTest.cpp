/*
 * Puts known values into a live machine and checks that SpriteLook::of carries each of them into
 * the matching field.
 */
#include "sprite/SpriteLook.h"

#include <gtest/gtest.h>

#include "engine/testing/TestWorld.h"

namespace whiskora {
namespace {

TEST(SpriteLook, ReadsTheModelsCurrentValues) {
    TestWorld world;
    auto& machine = world.machine;
    TestWorld::transition(*machine, PetState::typing(0.75));
    // Hiding comes after the transition and must leave the typing state in place, since both are
    // expected below.
    machine->hide();
    TestWorld::put(machine->lastTypedPaw, PawSide::right);
    TestWorld::put(machine->wagTick, true);
    TestWorld::put(machine->typingHeat, 0.75);
    // The two tint amounts differ, so reading one into the other's field would fail.
    TestWorld::put(machine->stretchColorAmount, 0.25);
    TestWorld::put(machine->waterColorAmount, 0.5);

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
