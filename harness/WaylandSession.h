#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"
#include "harness/UserInput.h"
#include "harness/WaylandDesktop.h"
#include "harness/WaylandProgram.h"

namespace whiskora::testing {

// One of the Wayland desktops users run with the real program on it (WaylandProgram); up once the
// program has finished launching. Offers what DesktopSession offers on an X11 desktop.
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
    const Area& panel() const { return program_->panel(); }
    // The program's environment.
    const ChildProcess::Environment& environment() const { return program_->environment(); }
    pid_t appPid() const { return program_ ? program_->pid() : -1; }
    // What the program printed so far, on standard output and error.
    std::string appOutput() const;

    // A user's pointer and keys, through XTest into XWayland.
    UserInput input() const { return UserInput(desktop_->connection()); }
    // From the compositor's screenshot; black where it gave none.
    Screenshot grab(const Area& area) const;

private:
    // The desktop's log.
    std::string directory_;
    std::unique_ptr<WaylandDesktop> desktop_;
    std::unique_ptr<WaylandProgram> program_;
    std::string failure_;
};

}  // namespace whiskora::testing
