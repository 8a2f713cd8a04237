#include "shell/input/DesktopInput.h"

#include <utility>

#include "backends/libinput/LibinputInputSource.h"
#include "backends/x11/XInputSource.h"
#include "input/GlobalEventTracker.h"
#include "input/InputSourceChoice.h"
#include "input/PetStateMachineInput.h"
#include "shell/input/DesktopInputPlatform.h"

namespace whiskora {
namespace {

XInputOpening openXInput() {
    std::unique_ptr<XInputSource> source = XInputSource::open();
    const bool complete = source && source->isGranted();
    return {std::move(source), complete};
}

DeviceOpening openDevices() {
    // The devices of the session's seat (XDG_SEAT), which tests set to one without devices, so that
    // the machine's own stay out of them.
    std::unique_ptr<LibinputInputSource> source = LibinputInputSource::open();
    const KeyboardAccess access = source ? source->keyboardAccess() : KeyboardAccess::absent;
    return {std::move(source), access};
}

}  // namespace

std::unique_ptr<DesktopInput> DesktopInput::start(SessionKind session, std::shared_ptr<PetStateMachine> stateMachine,
                                                  QWidget& panel, MainLoop& loop) {
    std::unique_ptr<DesktopInput> input(new DesktopInput());
    ChosenInput chosen = chooseInputSource(session, openXInput, openDevices);
    input->platform_ = std::make_unique<DesktopInputPlatform>(std::move(chosen.source), chosen.permission, panel);
    input->platform_->paceMoves();
    if (session == SessionKind::wayland) input->platform_->estimatePointer();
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
