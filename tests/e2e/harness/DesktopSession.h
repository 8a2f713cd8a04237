#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/VirtualDesktop.h"

namespace whiskora::testing {

struct SessionOptions {
    DesktopOptions desktop;
    // Extra environment of the program only.
    ChildProcess::Environment programEnvironment;
    // The settings file the program starts with; none when empty.
    std::string settingsText;
};

// The real program on a desktop of its own, its settings and runtime folders in a fresh temporary
// directory; up once the program has finished launching.
class DesktopSession {
public:
    explicit DesktopSession(const SessionOptions& options = {});
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Empty when everything is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    const VirtualDesktop& desktop() const { return *desktop_; }
    // The panel as the window system has placed it at launch.
    const Area& panel() const { return panel_; }
    ChildProcess::Environment environment() const;
    pid_t appPid() const { return app_ ? app_->pid() : -1; }
    std::string settingsFile() const { return directory_ + "/config/whiskora/whiskora.ini"; }
    std::string runtimeFolder() const { return directory_ + "/runtime"; }
    // Sends the program the signal and waits for its end; its exit status, or -1 when it did not
    // exit normally within the time.
    int endWith(int signal, double seconds = 30.0);
    // What the program printed so far, on standard output and error.
    std::string appOutput() const;

    // Runs xdotool with these arguments to its end; true when it succeeded.
    bool xdotool(const std::vector<std::string>& arguments) const;
    // Black where the area is not wholly on the screen.
    Screenshot grab(const Area& area) const;
    void paintDesktop(const Rgb& colour) const;
    // Grabs the panel until the check passes; false if it never did within the time.
    bool waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds = 30.0) const;

private:
    bool launch(const ChildProcess::Environment& programEnvironment);

    std::string directory_;
    std::unique_ptr<VirtualDesktop> desktop_;
    std::unique_ptr<ChildProcess> app_;
    Area panel_;
    std::string failure_;
};

}  // namespace whiskora::testing
