#include "harness/WaylandSession.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "harness/ProgramLaunch.h"

namespace whiskora::testing {

namespace {

namespace fs = std::filesystem;

}  // namespace

WaylandSession::WaylandSession(WaylandDesktopKind kind, ChildProcess::Environment inputDevices)
    : inputDevices_(std::move(inputDevices)) {
    std::string pattern = (fs::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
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
    fs::permissions(directory_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The program runs as the desktop's user, and keeps its files here.
    for (const auto& path : {directory_, directory_ + "/runtime", directory_ + "/config"}) {
        if (!desktop_->giveToDesktopUser(path)) {
            failure_ = "cannot hand " + path + " to the desktop's user";
            return;
        }
    }
    if (!giveInputDevicesToDesktopUser()) return;
    LaunchedProgram program = launchProgram(desktop_->connection(), desktop_->asDesktopUser({WHISKORA_BINARY}),
                                            environment(), directory_ + "/output");
    app_ = std::move(program.process);
    panel_ = program.panel;
    failure_ = program.failure;
}

bool WaylandSession::giveInputDevicesToDesktopUser() {
    const auto testbed = inputDevices_.find("UMOCKDEV_DIR");
    if (testbed == inputDevices_.end()) return true;
    std::error_code error;
    std::vector<std::string> paths{testbed->second};
    for (const auto& entry : fs::recursive_directory_iterator(testbed->second, error)) {
        paths.push_back(entry.path());
        // A device node is a link to the pseudo terminal the test writes its events to.
        if (entry.is_symlink() && fs::read_symlink(entry.path(), error).string().starts_with("/dev/pts/")) {
            paths.push_back(fs::read_symlink(entry.path(), error));
        }
    }
    for (const std::string& path : paths) {
        if (!desktop_->giveToDesktopUser(path)) {
            failure_ = "cannot hand the fake input device " + path + " to the desktop's user";
            return false;
        }
    }
    return true;
}

WaylandSession::~WaylandSession() {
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
    // A seat without devices, unless fake ones are given: the machine's own keyboards and mice
    // stay out of the test.
    environment["XDG_SEAT"] = inputDevices_.empty() ? "whiskora-e2e-no-devices" : "seat0";
    for (const auto& [name, value] : inputDevices_) environment[name] = value;
    return environment;
}

std::string WaylandSession::appOutput() const { return fileText(directory_ + "/output"); }

Screenshot WaylandSession::grab(const Area& area) const { return desktop_->grab(area).value_or(Screenshot(area)); }

}  // namespace whiskora::testing
