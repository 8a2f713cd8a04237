#pragma once

#include <memory>

#include "input/SessionKind.h"

class QWidget;

namespace whiskora {

class DesktopInputPlatform;
class GlobalEventTracker;
class MainLoop;
class PetStateMachine;

// System-wide keys, pointer and button releases feeding the cat, for as long as this lives.
class DesktopInput {
public:
    // Chooses the system-wide source for the session, creates the tracker over the desktop and
    // starts it: prints the permission and counter lines. The panel may go away first; the loop
    // must outlive the result.
    static std::unique_ptr<DesktopInput> start(SessionKind session, std::shared_ptr<PetStateMachine> stateMachine,
                                               QWidget& panel, MainLoop& loop);
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

private:
    DesktopInput() = default;

    std::unique_ptr<DesktopInputPlatform> platform_;
    std::shared_ptr<GlobalEventTracker> tracker_;
};

}  // namespace whiskora
