#include "engine/testing/TestWorld.h"

namespace whiskora {

TestWorld::TestWorld(Start when) {
    if (when == Start::now) start();
}

void TestWorld::start() {
    machine = PetStateMachine::create(loop, store, random);
    drain();
}

void TestWorld::press() {
    machine->startDragging();
    machine->acknowledgeStretch();
    machine->acknowledgeWater();
    machine->acknowledgePomodoro();
}

}  // namespace whiskora
