#include "shell/input/DesktopInput.h"

#include <cstdlib>
#include <utility>

#include "backends/evdev/EvdevInputSource.h"
#include "backends/x11/XInputSource.h"
#include "engine/PetStateMachine.h"
#include "input/GlobalEventTracker.h"
#include "input/InputSourceChoice.h"
#include "shell/input/DesktopInputPlatform.h"

namespace whiskora {
namespace {

XInputOpening openXInput() {
    std::unique_ptr<XInputSource> source = XInputSource::open();
    const bool complete = source && source->isGranted();
    return {std::move(source), complete};
}

DeviceOpening openDevices() {
    // Tests point it at a folder of their own, so that the machine's devices stay out of them.
    const char* folder = std::getenv("WHISKORA_INPUT_DEVICES");
    std::unique_ptr<EvdevInputSource> source =
        folder != nullptr && *folder != '\0' ? EvdevInputSource::open(folder) : EvdevInputSource::open();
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
    input->tracker_ = GlobalEventTracker::create(std::move(stateMachine), *input->platform_, loop);
    input->tracker_->startTracking();
    return input;
}

DesktopInput::~DesktopInput() {
    // The platform goes after the tracker, which must not outlive it.
    tracker_->stopTracking();
}

}  // namespace whiskora
