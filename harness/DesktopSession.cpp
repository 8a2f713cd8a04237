/*
 * Brings up a temporary home, a virtual desktop and the program on it, in that order, and stops at
 * the first that fails, leaving the reason in failure_. The other methods pass through to these
 * parts. Grabbing and painting need the desktop, so failure() is to be checked first.
 */
#include "harness/DesktopSession.h"

#include "harness/DesktopBackground.h"
#include "harness/Waiting.h"

namespace whiskora::testing {

DesktopSession::DesktopSession(const SessionOptions& options) {
    if (home_.folder().empty()) {
        failure_ = "no temporary directory";
        return;
    }
    DesktopOptions desktop = options.desktop;
    desktop.logFolder = home_.folder();
    desktop_ = std::make_unique<VirtualDesktop>(desktop);
    if (!desktop_->failure().empty()) {
        failure_ = desktop_->failure();
        return;
    }
    if (!options.settingsText.empty()) home_.writeSettings(options.settingsText);
    program_ = std::make_unique<Program>(*desktop_, home_, programBinary(), options.programEnvironment);
    failure_ = program_->failure();
    if (failure_.empty()) panel_ = program_->panel();
}

DesktopSession::~DesktopSession() {
    // The program goes first, as it holds a reference to the desktop; home_ is a member and
    // outlives both.
    program_.reset();
    desktop_.reset();
}

ChildProcess::Environment DesktopSession::environment() const {
    return desktop_ ? home_.environment(*desktop_) : ChildProcess::Environment{};
}

int DesktopSession::endWith(int signal, double seconds) {
    if (!program_) return -1;
    program_->signal(signal);
    // -1 stands for no program, no end in time, and an end by a signal alike.
    return program_->waitForExit(seconds).value_or(-1);
}

std::string DesktopSession::appOutput() const { return program_ ? program_->output() : std::string(); }

Screenshot DesktopSession::grab(const Area& area) const {
    return grabScreen(desktop_->connection(), area).value_or(Screenshot(area));
}

void DesktopSession::paintDesktop(const Rgb& colour) const { testing::paintDesktop(desktop_->connection(), colour); }

bool DesktopSession::waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds) const {
    // Looks at the area noted at launch, so a panel moved since then is not followed.
    return waitUntil([&] { return check(grab(panel_)); }, seconds);
}

}  // namespace whiskora::testing
