#include "sprite/SpriteLook.h"

#include <gtest/gtest.h>

#include "engine/PetStateMachine.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

TEST(SpriteLook, ReadsTheModelsCurrentValues) {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    auto machine = PetStateMachine::create(loop, store, random);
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
