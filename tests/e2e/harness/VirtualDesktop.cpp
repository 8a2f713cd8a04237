/*
 * Starts the display server a test runs on, either Xvfb with optional monitors and openbox, or
 * headless weston with or without XWayland. The constructor picks the path from the session type
 * and stops at the first step that fails, leaving the reason in failure_. Each server is waited
 * for by a sign of its own: a number on a pipe, a socket file, a log line or a root window
 * property. Both kinds that serve X clients end in connect(), whose connection the later X11 steps
 * use.
 */
#include "tests/e2e/harness/VirtualDesktop.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <poll.h>
#include <tuple>
#include <unistd.h>

#include <X11/Xlib.h>

#include "tests/e2e/harness/Waiting.h"
#include "tests/e2e/harness/WindowLookup.h"

namespace whiskora::testing {

namespace {

// As weston writes a colour: 0xAARRGGBB.
std::string argb(const std::array<int, 3>& rgb) {
    // Ten characters and the terminating zero. The colour 40, 120, 200 becomes 0xff2878c8, and the
    // masks keep each part to two digits.
    char word[11];
    std::snprintf(word, sizeof word, "0xff%02x%02x%02x", rgb[0] & 0xff, rgb[1] & 0xff, rgb[2] & 0xff);
    return word;
}

// The display number that Xvfb writes, with a newline, once it accepts connections; empty when it
// ends or says nothing for a minute.
std::string displayNumberFrom(int fd) {
    std::string number;
    char c = 0;
    for (;;) {
        pollfd readable{fd, POLLIN, 0};
        // A timeout, a poll error and the end of the pipe all give an empty number. The minute
        // applies to each byte, not to the whole number.
        if (poll(&readable, 1, 60000) != 1 || read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

}  // namespace

VirtualDesktop::VirtualDesktop(const DesktopOptions& options)
    : logFolder_(options.logFolder), width_(options.screenWidth), height_(options.screenHeight) {
    // The monitors decide the screen size, whatever width and height the options give.
    if (!options.monitors.empty()) {
        const Area screen = screenHolding(options.monitors);
        width_ = screen.width;
        height_ = screen.height;
    }
    if (options.session != SessionType::x11) {
        if (!options.monitors.empty()) {
            failure_ = "monitors are for X11 desktops only";
            return;
        }
        startWaylandCompositor(options.session == SessionType::wayland);
        return;
    }
    if (!startX11Server()) return;
    // The window manager comes last, so it starts on the final monitor layout.
    if (!options.monitors.empty() && !splitScreen(options.monitors)) return;
    if (options.outputOff && !turnOutputOff(connection())) {
        failure_ = "the output did not turn off";
        return;
    }
    if (options.windowManager) startWindowManager();
}

VirtualDesktop::~VirtualDesktop() {
    // The clients go before the server: Xlib's default handler ends the whole process when a
    // connection breaks, so ours is closed while the server still runs.
    windowManager_.reset();
    connection_ = DisplayConnection();
    server_.reset();
    std::error_code ignored;
    // With an error code the removal does not throw, which a destructor must not do.
    if (!runtimeFolder_.empty()) std::filesystem::remove_all(runtimeFolder_, ignored);
}

ChildProcess::Environment VirtualDesktop::environment() const {
    ChildProcess::Environment environment;
    if (!displayName_.empty()) environment["DISPLAY"] = displayName_;
    if (!waylandDisplay_.empty()) environment["WAYLAND_DISPLAY"] = waylandDisplay_;
    return environment;
}

bool VirtualDesktop::startX11Server() {
    int fds[2];
    // Both ends start as close-on-exec, so the reading end does not leak into the server; the
    // writing end has that flag cleared below.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        failure_ = "no pipe for the X server's display number";
        return false;
    }
    // Only the writing end goes to the server.
    fcntl(fds[1], F_SETFD, 0);
    const std::string screen = std::to_string(width_) + "x" + std::to_string(height_) + "x24";
    // -noreset: what short-lived clients leave on the server (the desktop's colour) stays when the
    // last of them has gone.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                 "tcp", "-ac", "-noreset"},
        ChildProcess::Environment{}, log("xvfb.log"));
    // Our copy of the writing end must be closed before reading. Otherwise the pipe would never
    // reach its end when Xvfb dies, and the read would wait out the full minute.
    close(fds[1]);
    const std::string number = displayNumberFrom(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        failure_ = "Xvfb did not start: " + fileText(log("xvfb.log"));
        return false;
    }
    displayName_ = ":" + number;
    return connect();
}

bool VirtualDesktop::startWaylandCompositor(bool withXWayland) {
    std::string folder = (std::filesystem::temp_directory_path() / "whiskora-wayland.XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        failure_ = "no runtime folder for the compositor";
        return false;
    }
    runtimeFolder_ = folder;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before weston reads it.
    std::ofstream(runtimeFolder_ + "/weston.ini") << "[core]\nidle-time=0\n"
                                                  << "[shell]\nbackground-color=" << argb(waylandDesktopColour)
                                                  << "\npanel-position=none\n";
    // Its output tells XWayland's display number, so it is kept even where no logs are wanted.
    const std::string output = logFolder_.empty() ? runtimeFolder_ + "/weston.log" : log("weston.log");
    std::vector<std::string> argv{"weston", "--config=" + runtimeFolder_ + "/weston.ini",
                                  "--backend=headless-backend.so", "--use-pixman", "--socket=wayland-e2e",
                                  "--width=" + std::to_string(width_), "--height=" + std::to_string(height_),
                                  // Offers the screenshooter.
                                  "--debug"};
    if (withXWayland) argv.push_back("--xwayland");
    server_ = std::make_unique<ChildProcess>(argv, ChildProcess::Environment{{"XDG_RUNTIME_DIR", runtimeFolder_}},
                                             output);
    const std::string socket = runtimeFolder_ + "/wayland-e2e";
    // The wait ends on the socket or on weston's death, so the second check sorts out which it
    // was.
    if (!waitUntil([&] { return std::filesystem::exists(socket) || server_->hasEnded(); }, 60) ||
        server_->hasEnded()) {
        failure_ = "weston did not start: " + fileText(output);
        return false;
    }
    // An absolute path lets clients find the socket even when their own XDG_RUNTIME_DIR is a
    // different folder, as it is for a DesktopSession's program.
    waylandDisplay_ = socket;
    if (!withXWayland) return true;

    // XWayland itself starts with its first client.
    static const std::regex listening("xserver listening on display (:[0-9]+)");
    std::smatch match;
    std::string text;
    // The match holds iterators into the searched string, so each reading of the log is stored in
    // `text`, which outlives the lambda; match[1] is read from it below.
    if (!waitUntil([&] { return std::regex_search(text = fileText(output), match, listening); }, 60)) {
        failure_ = "XWayland did not start: " + fileText(output);
        return false;
    }
    displayName_ = match[1];
    return connect();
}

bool VirtualDesktop::connect() {
    connection_ = DisplayConnection::open(displayName_.c_str());
    if (!connection_) {
        failure_ = "cannot connect to " + displayName_;
        return false;
    }
    return true;
}

bool VirtualDesktop::splitScreen(const std::vector<Monitor>& monitors) {
    splitIntoMonitors(connection(), monitors);
    // Both lists are sorted by position and size before comparing, so the server may list the
    // monitors in any order. The primary flag plays no part in the sorting but does count in the
    // comparison.
    std::vector<Monitor> wanted = monitors;
    std::vector<Monitor> listed = monitorsOf(connection());
    const auto order = [](const Monitor& a, const Monitor& b) {
        return std::tie(a.area.x, a.area.y, a.area.width, a.area.height) <
               std::tie(b.area.x, b.area.y, b.area.width, b.area.height);
    };
    std::sort(wanted.begin(), wanted.end(), order);
    std::sort(listed.begin(), listed.end(), order);
    if (listed == wanted) return true;
    failure_ = "the server lists " + std::to_string(listed.size()) + " monitors, not the " +
               std::to_string(wanted.size()) + " asked for";
    return false;
}

bool VirtualDesktop::startWindowManager() {
    windowManager_ = std::make_unique<ChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                    environment(), log("openbox.log"));
    const Window root = DefaultRootWindow(connection());
    // A window manager that follows the EWMH standard sets this property on the root window, so
    // its presence shows that openbox has taken over the screen.
    if (waitUntil([&] { return propertyWord(connection(), root, "_NET_SUPPORTING_WM_CHECK").has_value(); }, 60)) {
        return true;
    }
    failure_ = "openbox did not start: " + fileText(log("openbox.log"));
    return false;
}

std::string VirtualDesktop::log(const char* name) const {
    return logFolder_.empty() ? "/dev/null" : logFolder_ + "/" + name;
}

}  // namespace whiskora::testing
