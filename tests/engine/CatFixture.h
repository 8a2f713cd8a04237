#pragma once

#include <memory>

#include "engine/PetStateMachine.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {

// A cat on the virtual loop, its settings in memory and its random draws scripted. The loop is
// declared first so that it outlives the machine.
struct CatFixture {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    std::shared_ptr<PetStateMachine> machine = PetStateMachine::create(loop, store, random);
};

}  // namespace whiskora
