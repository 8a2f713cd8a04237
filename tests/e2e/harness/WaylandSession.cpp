/*
 * Runs the program on a Wayland desktop of its own, built around one temporary directory. The
 * constructor goes step by step (directory, desktop, hand-over to the desktop's user, program) and
 * stops at the first step that fails, with the reason in failure_. xdotool() and grab() go through
 * desktop_, so they need a constructor that got as far as creating it.
 */
#include "tests/e2e/harness/WaylandSession.h"

#include <cstdlib>
#include <filesystem>

#include "tests/e2e/harness/ProgramLaunch.h"

namespace whiskora::testing {

namespace fs = std::filesystem;

WaylandSession::WaylandSession(WaylandDesktopKind kind) {
    std::string pattern = (fs::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    // mkdtemp writes the final name over the X's in pattern. directory_ is set only after that
    // succeeds, so otherwise the destructor has nothing to remove.
    if (!mkdtemp(pattern.data())) {
        failure_ = "no temporary directory";
        return;
    }
    directory_ = pattern;
    desktop_ = std::make_unique<WaylandDesktop>(kind, directory_);
    if (!desktop_->failure().empty()) {
        failure_ = std::string(nameOf(kind)) + ": " + desktop_->failure();
        return;
    }
    for (const char* folder : {"runtime", "config"}) fs::create_directories(directory_ + "/" + folder);
    // XDG_RUNTIME_DIR has to be open to its owner alone; replace drops the group and other bits
    // the umask left.
    fs::permissions(directory_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The program runs as the desktop's user, and keeps its files here.
    for (const auto& path : {directory_, directory_ + "/runtime", directory_ + "/config"}) {
        if (!desktop_->giveToDesktopUser(path)) {
            failure_ = "cannot hand " + path + " to the desktop's user";
            return;
        }
    }
    LaunchedProgram program = launchProgram(desktop_->connection(), desktop_->asDesktopUser({WHISKORA_BINARY}),
                                            environment(), directory_ + "/output");
    app_ = std::move(program.process);
    panel_ = program.panel;
    failure_ = program.failure;
}

WaylandSession::~WaylandSession() {
    // The program is let go before the desktop it is connected to, and the directory goes last
    // because both were given paths in it.
    app_.reset();
    desktop_.reset();
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
}

ChildProcess::Environment WaylandSession::environment() const {
    ChildProcess::Environment environment = desktop_->environment();
    environment["XDG_RUNTIME_DIR"] = directory_ + "/runtime";
    environment["XDG_CONFIG_HOME"] = directory_ + "/config";
    environment["HOME"] = directory_;
    // What many Wayland desktops ask of every Qt program; the cat's panel needs XWayland anyway.
    environment["QT_QPA_PLATFORM"] = "wayland";
    // A seat without devices: the machine's own keyboards and mice stay out of the test.
    environment["XDG_SEAT"] = "whiskora-e2e-no-devices";
    return environment;
}

std::string WaylandSession::appOutput() const { return fileText(directory_ + "/output"); }

bool WaylandSession::xdotool(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv, desktop_->environment()) == 0;
}

Screenshot WaylandSession::grab(const Area& area) const { return desktop_->grab(area).value_or(Screenshot(area)); }

}  // namespace whiskora::testing
