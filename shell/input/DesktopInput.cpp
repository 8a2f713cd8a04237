#include "shell/input/DesktopInput.h"

#include <utility>

#include "input/GlobalEventTracker.h"
#include "input/PetStateMachineInput.h"
#include "input/x11/XInputSource.h"
#include "shell/input/DesktopInputPlatform.h"

namespace whiskora {

std::unique_ptr<DesktopInput> DesktopInput::start(std::shared_ptr<PetStateMachine> stateMachine, QWidget& panel,
                                                  MainLoop& loop) {
    std::unique_ptr<DesktopInput> input(new DesktopInput());
    input->platform_ = std::make_unique<DesktopInputPlatform>(XInputSource::open(), panel);
    input->platform_->paceMoves(loop);
    input->tracker_ = GlobalEventTracker::create(std::make_shared<PetStateMachineInput>(std::move(stateMachine)),
                                                 *input->platform_, loop);
    input->tracker_->startTracking();
    return input;
}

DesktopInput::~DesktopInput() {
    // The platform goes after the tracker, which must not outlive it.
    tracker_->stopTracking();
}

}  // namespace whiskora
