/*
 * Saves a newly chosen cat size before publishing it, and fills the machine's published choices
 * from the saved settings.
 */
#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::setCatSize(CatSize size) {
    settings_.saveCatSize(size);
    catSize.set(size);
}

void PetStateMachine::loadChoices() {
    pauseRemindersWhileAway.set(settings_.pauseRemindersWhileAway());
    quietInFullScreen.set(settings_.quietInFullScreen());
    catSize.set(settings_.catSize());
}

}  // namespace whiskora
