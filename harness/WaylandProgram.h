#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"
#include "harness/WaylandDesktop.h"

namespace whiskora::testing {

// The real program on a running Wayland desktop (through XWayland, as a Wayland session's
// program), run as the desktop's user, with its settings and runtime folders in a fresh temporary
// directory, reading the input devices of a seat that has none, or fake ones; up once the program
// has finished launching. Several may run on one desktop, one after the other.
class WaylandProgram {
public:
    // `inputDevices`: the environment in which the program sees fake input devices on seat0
    // (FakeInputDevices::childEnvironment()); none when empty. `extraEnvironment` comes on top.
    WaylandProgram(const WaylandDesktop& desktop, ChildProcess::Environment inputDevices,
                   const ChildProcess::Environment& extraEnvironment = {});
    ~WaylandProgram();
    WaylandProgram(const WaylandProgram&) = delete;
    WaylandProgram& operator=(const WaylandProgram&) = delete;

    // Empty when it is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // The panel as the compositor placed it at launch.
    const Area& panel() const { return panel_; }
    // The program's environment; another client of the desktop run with it shares the program's
    // folders and sees the same devices.
    const ChildProcess::Environment& environment() const { return environment_; }
    pid_t pid() const { return app_ ? app_->pid() : -1; }
    // What the program printed so far, on standard output and error.
    std::string output() const;

private:
    // The program runs as the desktop's user, who must be able to open the fake devices.
    bool giveInputDevicesToDesktopUser(const ChildProcess::Environment& inputDevices);

    const WaylandDesktop& desktop_;
    std::string directory_;
    ChildProcess::Environment environment_;
    std::unique_ptr<ChildProcess> app_;
    Area panel_;
    std::string failure_;
};

}  // namespace whiskora::testing
