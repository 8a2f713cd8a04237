#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "backends/x11/DisplayConnection.h"
#include "tests/e2e/harness/ChildProcess.h"
#include "tests/e2e/harness/RandrMonitors.h"

namespace whiskora::testing {

// The screen every test desktop has unless it asks for another.
inline constexpr int defaultScreenWidth = 1280;
inline constexpr int defaultScreenHeight = 1024;

// What kind of desktop session the test runs in.
enum class SessionType {
    // An X server with a window manager.
    x11,
    // A Wayland compositor (weston, headless, drawing with the CPU so that screenshots have pixels)
    // with XWayland serving DISPLAY to X clients. It stacks and focuses windows itself.
    wayland,
    // The same compositor with no X server at all: no DISPLAY.
    waylandWithoutXWayland,
};

// The colour a Wayland desktop is painted in: red, green, blue.
inline constexpr std::array<int, 3> waylandDesktopColour{40, 120, 200};

struct DesktopOptions {
    SessionType session = SessionType::x11;
    int screenWidth = defaultScreenWidth;
    int screenHeight = defaultScreenHeight;
    // Monitors that split the screen, each a screen of its own for Qt; the screen is then as large as
    // they are together. None: the screen is one monitor.
    std::vector<Monitor> monitors;
    // The screen's one output turned off from the start, as with every monitor unplugged: no
    // monitor at all until turnOutputOn(); X11 sessions only.
    bool outputOff = false;
    // A window manager (openbox) that frames, stacks and focuses windows as on a user's desktop;
    // X11 sessions only.
    bool windowManager = true;
    // Where the servers' output goes (xvfb.log, openbox.log); nowhere when empty.
    std::string logFolder;
};

// A bare X server of the default size: no window manager, so windows sit exactly where they are put.
inline DesktopOptions bareServer() {
    DesktopOptions options;
    options.windowManager = false;
    return options;
}

// The one way the tests start a desktop of their own: an X server (Xvfb) on a display number it
// picks, its monitors, and a window manager, or a Wayland compositor with XWayland; everything
// stops on destruction, and with the test process when that dies. Clients of the desktop run with
// environment().
class VirtualDesktop {
public:
    explicit VirtualDesktop(const DesktopOptions& options = {});
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop&) = delete;
    VirtualDesktop& operator=(const VirtualDesktop&) = delete;

    // Empty when everything is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // ":N"; empty on Wayland without XWayland.
    const std::string& displayName() const { return displayName_; }
    // The compositor's socket, as an absolute path; empty on X11.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    int width() const { return width_; }
    int height() const { return height_; }
    ChildProcess::Environment environment() const;
    // A connection of the desktop's own, open while it runs.
    _XDisplay* connection() const { return connection_.get(); }

private:
    bool startX11Server();
    bool startWaylandCompositor(bool withXWayland);
    bool connect();
    bool splitScreen(const std::vector<Monitor>& monitors);
    bool startWindowManager();
    std::string log(const char* name) const;

    std::string logFolder_;
    int width_;
    int height_;
    std::unique_ptr<ChildProcess> server_;
    std::string displayName_;
    // The compositor's own runtime folder, removed on destruction.
    std::string runtimeFolder_;
    std::string waylandDisplay_;
    DisplayConnection connection_;
    std::unique_ptr<ChildProcess> windowManager_;
    std::string failure_;
};

}  // namespace whiskora::testing
