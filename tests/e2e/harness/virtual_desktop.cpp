// Starts a desktop of its own for the bash end-to-end harness and keeps it up until it gets
// SIGTERM, SIGINT or SIGHUP, or the process that started it dies; then stops what it started.
//   virtual_desktop desktop [--session x11|wayland|wayland-without-xwayland] [--size WxH]
//                           [--monitors SPEC[,SPEC...]] [--logs DIR]
//       an X server with a window manager, or a Wayland compositor (with XWayland); SPEC is a
//       monitor as WxH+X+Y, "*" in front for the primary one (X11 only). Prints "display :N"
//       (unless there is no X server), on Wayland "wayland PATH" (the compositor's socket) and
//       "background R G B" (the desktop's colour), then "screen W H", then "ready".
//   virtual_desktop compositor [--logs DIR] [PICOM OPTION...]
//       a compositing manager on the desktop in $DISPLAY. Prints "ready".
// On failure it prints "failed: " and why, and exits 1.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/prctl.h>
#include <unistd.h>

#include "tests/e2e/harness/CompositingManager.h"
#include "tests/e2e/harness/VirtualDesktop.h"

namespace {

using namespace whiskora::testing;

int usage() {
    std::fprintf(stderr,
                 "usage: virtual_desktop desktop [--session x11|wayland|wayland-without-xwayland] [--size WxH]\n"
                 "                               [--monitors SPEC[,SPEC...]] [--logs DIR]\n"
                 "       virtual_desktop compositor [--logs DIR] [PICOM OPTION...]\n");
    return 2;
}

int failed(const std::string& why) {
    std::printf("failed: %s\n", why.c_str());
    return 1;
}

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The signals that end the desktop. Blocked from the start, so that one coming while the desktop
// starts up still lets everything be stopped in order.
sigset_t endingSignals() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&ending, signal);
    return ending;
}

void waitForTheEnd() {
    const sigset_t ending = endingSignals();
    int signal = 0;
    sigwait(&ending, &signal);
}

std::optional<std::vector<Monitor>> monitorsFrom(std::string_view list) {
    std::vector<Monitor> monitors;
    while (!list.empty()) {
        const auto comma = list.find(',');
        const auto monitor = monitorFrom(list.substr(0, comma));
        if (!monitor) return std::nullopt;
        monitors.push_back(*monitor);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return monitors;
}

std::optional<SessionType> sessionFrom(std::string_view name) {
    if (name == "x11") return SessionType::x11;
    if (name == "wayland") return SessionType::wayland;
    if (name == "wayland-without-xwayland") return SessionType::waylandWithoutXWayland;
    return std::nullopt;
}

int runDesktop(const std::vector<std::string>& arguments) {
    DesktopOptions options;
    for (std::size_t i = 0; i + 1 < arguments.size(); i += 2) {
        const std::string& option = arguments[i];
        const std::string& value = arguments[i + 1];
        if (option == "--session") {
            const auto session = sessionFrom(value);
            if (!session) return usage();
            options.session = *session;
        } else if (option == "--size") {
            char end = 0;
            if (std::sscanf(value.c_str(), "%dx%d%c", &options.screenWidth, &options.screenHeight, &end) != 2) {
                return usage();
            }
        } else if (option == "--monitors") {
            const auto monitors = monitorsFrom(value);
            if (!monitors) return failed("not a list of monitors: " + value);
            options.monitors = *monitors;
        } else if (option == "--logs") {
            options.logFolder = value;
        } else {
            return usage();
        }
    }
    if (arguments.size() % 2 != 0) return usage();
    const VirtualDesktop desktop(options);
    if (!desktop.failure().empty()) return failed(desktop.failure());
    if (!desktop.displayName().empty()) say("display " + desktop.displayName());
    if (!desktop.waylandDisplay().empty()) {
        const auto& [red, green, blue] = waylandDesktopColour;
        say("wayland " + desktop.waylandDisplay());
        say("background " + std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue));
    }
    say("screen " + std::to_string(desktop.width()) + " " + std::to_string(desktop.height()));
    say("ready");
    waitForTheEnd();
    return 0;
}

int runCompositor(std::vector<std::string> arguments) {
    std::string logs;
    if (arguments.size() >= 2 && arguments[0] == "--logs") {
        logs = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
    }
    const char* display = std::getenv("DISPLAY");
    if (!display) return failed("no DISPLAY");
    CompositingManager compositor(display, arguments, logs);
    if (!compositor.failure().empty()) return failed(compositor.failure());
    say("ready");
    waitForTheEnd();
    return compositor.stop() ? 0 : failed("the compositing manager did not stop");
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever happens to the harness, the desktop goes with it.
    const pid_t parent = getppid();
    const sigset_t ending = endingSignals();
    sigprocmask(SIG_BLOCK, &ending, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) return 1;
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (mode == "desktop") return runDesktop(arguments);
    if (mode == "compositor") return runCompositor(arguments);
    return usage();
}
