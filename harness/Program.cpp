/*
 * Gives the program a throwaway home and runs it there on a virtual desktop. ProgramHome makes the
 * folders and builds the environment that points the program at them; Program merges in the
 * caller's extra variables, starts the binary and waits for its panel window, whose number it
 * keeps for asking where the panel is. The home must outlive the programs run in it, since their
 * settings and output lie there.
 */
#include "harness/Program.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {

namespace {

// Programs started so far, each with an output file of its own.
int started = 0;

}  // namespace

std::string programBinary() { return WHISKORA_BINARY; }

ProgramHome::ProgramHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-e2e-XXXXXX").string();
    // On failure folder_ stays empty, which is how callers tell that there is no home, and the
    // destructor then removes nothing.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    std::filesystem::create_directories(runtimeFolder());
    // The XDG rules want the runtime folder open to its owner alone, so the mode is set outright
    // and not left to the umask.
    std::filesystem::permissions(runtimeFolder(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    std::filesystem::create_directories(configFolder());
}

ProgramHome::~ProgramHome() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
}

void ProgramHome::writeSettings(const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(settingsFile()).parent_path());
    // The temporary stream is closed at the end of this statement, so the text has been handed to
    // the file on return.
    std::ofstream(settingsFile(), std::ios::binary) << text;
}

std::string ProgramHome::settings() const { return fileText(settingsFile()); }

bool ProgramHome::settingsHave(const std::string& line) const {
    std::istringstream lines(settings());
    for (std::string each; std::getline(lines, each);) {
        // Whole lines are compared: size=1 is not found in size=10, nor in a line with a space
        // behind it.
        if (each == line) return true;
    }
    return false;
}

ChildProcess::Environment ProgramHome::environment(const VirtualDesktop& desktop) const {
    // A Wayland display decides the case even where the desktop has an X display too; both names
    // are then passed on.
    const bool wayland = !desktop.waylandDisplay().empty();
    ChildProcess::Environment environment{{"DISPLAY", desktop.displayName().empty() ? ChildProcess::unset : desktop.displayName()},
                                          {"WAYLAND_DISPLAY", wayland ? desktop.waylandDisplay() : ChildProcess::unset},
                                          {"XDG_SESSION_TYPE", wayland ? ChildProcess::unset : "x11"},
                                          {"XDG_RUNTIME_DIR", runtimeFolder()},
                                          {"XDG_CONFIG_HOME", configFolder()},
                                          {"XDG_DATA_HOME", dataFolder()},
                                          {"HOME", folder_},
                                          {"QT_QPA_PLATFORM", wayland ? ChildProcess::unset : "xcb"},
                                          // No session of the machine's leaks in: no bus, no session manager.
                                          {"DBUS_SESSION_BUS_ADDRESS", "disabled:"},
                                          {"SESSION_MANAGER", ChildProcess::unset}};
    if (wayland) {
        environment["XDG_SEAT"] = "whiskora-e2e-no-devices";
        environment["WHISKORA_INPUT_SERVICE"] = folder_ + "/input-service.socket";
    }
    return environment;
}

Program::Program(const VirtualDesktop& desktop, const ProgramHome& home, const std::string& binary,
                 const ChildProcess::Environment& extraEnvironment)
    : desktop_(desktop), outputFile_(home.folder() + "/output-" + std::to_string(++started)) {
    ChildProcess::Environment environment = home.environment(desktop);
    // Merged last, so that the caller's values replace the home's own.
    for (const auto& [name, value] : extraEnvironment) environment[name] = value;
    process_ = std::make_unique<ChildProcess>(std::vector<std::string>{binary}, environment, outputFile_);
    std::optional<unsigned long> window;
    waitUntil(
        [&] {
            window = launchedPanel(desktop.connection(), process_->pid());
            // Also stops when the process ends, so a crash at launch is reported at once instead
            // of after 60 seconds.
            return window || process_->hasEnded();
        },
        60);
    if (!window) {
        failure_ = process_->hasEnded() ? "the program ended while launching" : "the program did not finish launching";
        failure_ += "; it printed: " + output();
        return;
    }
    panelWindow_ = *window;
}

// Asked anew on each call, since the panel can move after launch.
Area Program::panel() const { return windowArea(desktop_.connection(), panelWindow_).value_or(Area{}); }

std::string Program::output() const { return fileText(outputFile_); }

void Program::signal(int number) const { kill(process_->pid(), number); }

std::optional<int> Program::waitForExit(double seconds) {
    if (!waitUntil([&] { return process_->hasEnded(); }, seconds)) return std::nullopt;
    return process_->exitStatus();
}

}  // namespace whiskora::testing
