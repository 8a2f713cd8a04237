/*
 * Builds a throwaway desktop in a temporary directory, runs the program on it, and lets a test
 * drive the program and look at it. The constructor goes step by step (directory, desktop,
 * settings file, launch) and stops at the first failure, leaving its text in failure_. Grabbing
 * and painting go through the desktop's own X connection, while xdotool runs as a separate process
 * with environment(). Both need a session that came up, so failure() is to be checked first.
 */
#include "tests/e2e/harness/DesktopSession.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/harness/DesktopBackground.h"
#include "tests/e2e/harness/ProgramLaunch.h"
#include "tests/e2e/harness/Waiting.h"

namespace whiskora::testing {

namespace {

std::string makeTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so after success the pattern itself is the new
    // directory's name.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

}  // namespace

DesktopSession::DesktopSession(const SessionOptions& options) {
    directory_ = makeTemporaryDirectory();
    if (directory_.empty()) {
        failure_ = "no temporary directory";
        return;
    }
    std::filesystem::create_directories(directory_ + "/runtime");
    std::filesystem::create_directories(directory_ + "/devices");
    std::filesystem::permissions(directory_ + "/runtime", std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    DesktopOptions desktop = options.desktop;
    // Whatever log folder the caller set is replaced, so the servers' logs are removed with the
    // session's directory.
    desktop.logFolder = directory_;
    desktop_ = std::make_unique<VirtualDesktop>(desktop);
    if (!desktop_->failure().empty()) {
        failure_ = desktop_->failure();
        return;
    }
    // Written before the launch, since the program is to find the file when it starts.
    if (!options.settingsText.empty()) {
        std::filesystem::create_directories(std::filesystem::path(settingsFile()).parent_path());
        std::ofstream(settingsFile()) << options.settingsText;
    }
    launch(options.programEnvironment);
}

DesktopSession::~DesktopSession() {
    // The program goes before the desktop it is a client of, and the directory last, because the
    // logs and runtime folder of both lie in it.
    app_.reset();
    desktop_.reset();
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
}

bool DesktopSession::launch(const ChildProcess::Environment& programEnvironment) {
    ChildProcess::Environment environment = this->environment();
    // Assigned over the session's own values, so a test can replace even HOME or DISPLAY for the
    // program; xdotool still gets the plain environment().
    for (const auto& [name, value] : programEnvironment) environment[name] = value;
    LaunchedProgram program = launchProgram(desktop_->connection(), {WHISKORA_BINARY}, environment, directory_ + "/output");
    app_ = std::move(program.process);
    panel_ = program.panel;
    failure_ = program.failure;
    return failure_.empty();
}

ChildProcess::Environment DesktopSession::environment() const {
    // The desktop's own session, whatever session the tests are run from: the program takes a
    // Wayland one for its input source, which then reads the event devices of a folder of its own.
    const bool wayland = desktop_ && !desktop_->waylandDisplay().empty();
    return {{"DISPLAY", desktop_ ? desktop_->displayName() : std::string()},
            {"WAYLAND_DISPLAY", wayland ? desktop_->waylandDisplay() : std::string()},
            {"XDG_SESSION_TYPE", wayland ? "wayland" : "x11"},
            {"WHISKORA_INPUT_DEVICES", directory_ + "/devices"},
            {"XDG_RUNTIME_DIR", directory_ + "/runtime"},
            {"XDG_CONFIG_HOME", directory_ + "/config"},
            {"HOME", directory_},
            {"QT_QPA_PLATFORM", "xcb"}};
}

int DesktopSession::endWith(int signal, double seconds) {
    if (!app_) return -1;
    ::kill(app_->pid(), signal);
    std::optional<int> status;
    // The assignment inside the condition keeps the status that ended the wait. After a timeout it
    // is still empty and becomes -1, the same as for a program ended by a signal.
    waitUntil([&] { return (status = app_->exitStatus()).has_value(); }, seconds);
    return status.value_or(-1);
}

std::string DesktopSession::appOutput() const { return fileText(directory_ + "/output"); }

bool DesktopSession::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv, environment()) == 0;
}

Screenshot DesktopSession::grab(const Area& area) const {
    // A failed grab becomes a blank screenshot of the same area, so a check polled by
    // waitForPanel() simply runs again on the next grab.
    return grabScreen(desktop_->connection(), area).value_or(Screenshot(area));
}

void DesktopSession::paintDesktop(const Rgb& colour) const { testing::paintDesktop(desktop_->connection(), colour); }

bool DesktopSession::waitForPanel(const std::function<bool(const Screenshot&)>& check, double seconds) const {
    return waitUntil([&] { return check(grab(panel_)); }, seconds);
}

}  // namespace whiskora::testing
