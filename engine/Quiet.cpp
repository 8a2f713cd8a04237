/*
 * Derives isQuiet from the user's saved choice and the desktop's busy flag; either setter
 * recomputes it, and it is assigned only when it changes.
 */
#include "engine/PetStateMachine.h"

namespace whiskora {

void PetStateMachine::setQuietInFullScreen(bool quiet) {
    settings_.saveQuietInFullScreen(quiet);
    quietInFullScreen.set(quiet);
    updateQuiet();
}

void PetStateMachine::setDesktopBusy(bool busy) {
    desktopBusy_ = busy;
    updateQuiet();
}

void PetStateMachine::updateQuiet() {
    const bool quiet = quietInFullScreen.get() && desktopBusy_;
    if (quiet != isQuiet.get()) isQuiet.set(quiet);
}

}  // namespace whiskora
