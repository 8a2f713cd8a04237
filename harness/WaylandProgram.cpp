#include "harness/WaylandProgram.h"

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "harness/ProgramLaunch.h"

namespace whiskora::testing {

namespace {

namespace fs = std::filesystem;

}  // namespace

WaylandProgram::WaylandProgram(const WaylandDesktop& desktop, ChildProcess::Environment inputDevices,
                               const ChildProcess::Environment& extraEnvironment)
    : desktop_(desktop) {
    std::string pattern = (fs::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        failure_ = "no temporary directory";
        return;
    }
    directory_ = pattern;
    for (const char* folder : {"runtime", "config"}) fs::create_directories(directory_ + "/" + folder);
    fs::permissions(directory_ + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    // The program runs as the desktop's user, and keeps its files here.
    for (const auto& path : {directory_, directory_ + "/runtime", directory_ + "/config"}) {
        if (!desktop_.giveToDesktopUser(path)) {
            failure_ = "cannot hand " + path + " to the desktop's user";
            return;
        }
    }
    if (!giveInputDevicesToDesktopUser(inputDevices)) return;

    environment_ = desktop_.environment();
    environment_["XDG_RUNTIME_DIR"] = directory_ + "/runtime";
    environment_["XDG_CONFIG_HOME"] = directory_ + "/config";
    environment_["HOME"] = directory_;
    // What many Wayland desktops ask of every Qt program; the cat's panel needs XWayland anyway.
    environment_["QT_QPA_PLATFORM"] = "wayland";
    // A seat without devices, unless fake ones are given: the machine's own keyboards and mice
    // stay out.
    environment_["XDG_SEAT"] = inputDevices.empty() ? "whiskora-e2e-no-devices" : "seat0";
    for (const auto& [name, value] : inputDevices) environment_[name] = value;
    for (const auto& [name, value] : extraEnvironment) environment_[name] = value;

    LaunchedProgram program = launchProgram(desktop_.connection(), desktop_.asDesktopUser({WHISKORA_BINARY}),
                                            environment_, directory_ + "/output");
    app_ = std::move(program.process);
    panel_ = program.panel;
    failure_ = program.failure;
}

bool WaylandProgram::giveInputDevicesToDesktopUser(const ChildProcess::Environment& inputDevices) {
    const auto testbed = inputDevices.find("UMOCKDEV_DIR");
    if (testbed == inputDevices.end()) return true;
    std::error_code error;
    std::vector<std::string> paths{testbed->second};
    for (const auto& entry : fs::recursive_directory_iterator(testbed->second, error)) {
        paths.push_back(entry.path());
        // A device node is a link to the pseudo terminal the events are written to.
        if (entry.is_symlink() && fs::read_symlink(entry.path(), error).string().starts_with("/dev/pts/")) {
            paths.push_back(fs::read_symlink(entry.path(), error));
        }
    }
    for (const std::string& path : paths) {
        if (!desktop_.giveToDesktopUser(path)) {
            failure_ = "cannot hand the fake input device " + path + " to the desktop's user";
            return false;
        }
    }
    return true;
}

WaylandProgram::~WaylandProgram() {
    app_.reset();
    std::error_code ignored;
    if (!directory_.empty()) fs::remove_all(directory_, ignored);
}

std::string WaylandProgram::output() const { return fileText(directory_ + "/output"); }

}  // namespace whiskora::testing
