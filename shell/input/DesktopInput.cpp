#include "shell/input/DesktopInput.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "backends/libinput/LibinputInputSource.h"
#include "backends/service/ServiceInputSource.h"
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
    // The devices of the session's seat (XDG_SEAT), which tests set to one without devices, so that
    // the machine's own stay out of them.
    std::unique_ptr<LibinputInputSource> source = LibinputInputSource::open();
    const KeyboardAccess access = source ? source->keyboardAccess() : KeyboardAccess::absent;
    return {std::move(source), access};
}

// The system's input service; tests point the program at a service of their own.
std::string serviceSocket() {
    const char* path = std::getenv("WHISKORA_INPUT_SERVICE");
    return path != nullptr && *path != '\0' ? path : countswire::socketPath;
}

}  // namespace

std::unique_ptr<DesktopInput> DesktopInput::start(SessionKind session, std::shared_ptr<PetStateMachine> stateMachine,
                                                  QWidget& panel, MainLoop& loop) {
    std::unique_ptr<DesktopInput> input(new DesktopInput());
    // What the service's client says goes out as the platform's lines; what it says while being
    // chosen, before there is a platform, follows the choice.
    auto early = std::make_shared<std::vector<std::string>>();
    DesktopInput* self = input.get();
    const auto say = [self, early](std::string_view line) {
        if (self->platform_) {
            self->platform_->printLine(line);
        } else {
            early->emplace_back(line);
        }
    };
    const auto openService = [&]() -> std::unique_ptr<GlobalInputSource> {
        return ServiceInputSource::open(serviceSocket(), say);
    };
    ChosenInput chosen = chooseInputSource(session, openXInput, openService, openDevices);
    input->platform_ = std::make_unique<DesktopInputPlatform>(std::move(chosen.source), chosen.permission, panel, loop);
    for (const std::string& line : *early) input->platform_->printLine(line);
    input->platform_->paceMoves();
    if (session == SessionKind::wayland) input->platform_->estimatePointer();
    input->tracker_ = GlobalEventTracker::create(std::move(stateMachine), *input->platform_, loop);
    input->tracker_->startTracking();
    return input;
}

DesktopInput::~DesktopInput() {
    // The platform goes after the tracker, which must not outlive it.
    tracker_->stopTracking();
}

}  // namespace whiskora
