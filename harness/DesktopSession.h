#pragma once

#include <functional>
#include <memory>
#include <string>

#include "harness/ChildProcess.h"
#include "harness/Program.h"
#include "harness/Screenshot.h"
#include "harness/UserInput.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

struct SessionOptions {
    DesktopOptions desktop;
    // Extra environment of the program only.
    ChildProcess::Environment programEnvironment;
    // The settings file the program starts with; none when empty.
    std::string settingsText;
};

// The real program on a desktop of its own, in a home of its own; up once the program has
// finished launching.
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
    pid_t appPid() const { return program_ ? program_->pid() : -1; }
    Program& program() const { return *program_; }
    std::string settingsFile() const { return home_.settingsFile(); }
    std::string runtimeFolder() const { return home_.runtimeFolder(); }
    // Sends the program the signal and waits for its end; its exit status, or -1 when it did not
    // exit normally within the time.
    int endWith(int signal, double seconds = 30.0);
    // A user's pointer and keys on the desktop.
    UserInput input() const { return UserInput(desktop_->connection()); }
    // What the program printed so far, on standard output and error.
    std::string appOutput() const;

    // Black where the area is not wholly on the screen.
    Screenshot grab(const Area& area) const;
    void paintDesktop(const Rgb& colour) const;
    // Grabs the panel until the check passes; false if it never did within the time.
    bool waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds = 30.0) const;

private:
    ProgramHome home_;
    std::unique_ptr<VirtualDesktop> desktop_;
    std::unique_ptr<Program> program_;
    Area panel_;
    std::string failure_;
};

}  // namespace whiskora::testing
