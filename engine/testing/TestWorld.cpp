/*
 * Creates the machine and drains its queued steps before a test looks at it; a press starts a
 * drag, then acknowledges everything.
 */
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
    machine->stretch().acknowledge();
    machine->water().acknowledge();
    machine->acknowledgePomodoro();
}

}  // namespace whiskora
