#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"
#include "harness/UserInput.h"
#include "harness/WaylandDesktop.h"

namespace whiskora::testing {

// The real program on one of the Wayland desktops users run (through XWayland, as a Wayland
// session's program), run as the desktop's user, with its settings and runtime folders in a fresh
// temporary directory, reading the input devices of a seat that has none, or fake ones; up once
// the program has finished launching. Offers what DesktopSession offers on an X11 desktop.
class WaylandSession {
public:
    // `inputDevices`: the environment in which the program sees fake input devices on seat0
    // (FakeInputDevices::childEnvironment()); none when empty.
    explicit WaylandSession(WaylandDesktopKind kind, ChildProcess::Environment inputDevices = {});
    ~WaylandSession();
    WaylandSession(const WaylandSession&) = delete;
    WaylandSession& operator=(const WaylandSession&) = delete;

    // Empty when everything is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    const WaylandDesktop& desktop() const { return *desktop_; }
    // The panel as the compositor placed it at launch.
    const Area& panel() const { return panel_; }
    // The program's environment.
    ChildProcess::Environment environment() const;
    pid_t appPid() const { return app_ ? app_->pid() : -1; }
    // What the program printed so far, on standard output and error.
    std::string appOutput() const;

    // A user's pointer and keys, through XTest into XWayland.
    UserInput input() const { return UserInput(desktop_->connection()); }
    // From the compositor's screenshot; black where it gave none.
    Screenshot grab(const Area& area) const;

private:
    // The program runs as the desktop's user, who must be able to open the fake devices.
    bool giveInputDevicesToDesktopUser();

    ChildProcess::Environment inputDevices_;
    std::string directory_;
    std::unique_ptr<WaylandDesktop> desktop_;
    std::unique_ptr<ChildProcess> app_;
    Area panel_;
    std::string failure_;
};

}  // namespace whiskora::testing
