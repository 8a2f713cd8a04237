#pragma once

#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "backends/x11/DisplayConnection.h"
#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"

namespace whiskora::testing {

class CompositorScreenshots;

// The Wayland desktops users run, each with XWayland: GNOME Shell, KWin (KDE Plasma's compositor)
// and sway (wlroots).
enum class WaylandDesktopKind { gnome, kde, wlroots };

const char* nameOf(WaylandDesktopKind kind);

// One of those desktops, headless, on a screen of 1280 × 1024: the compositor with XWayland, in a
// process group of its own with its own session bus (and, for GNOME, a system bus that allows
// everything), all of it ended on destruction, and when the test process dies. sway refuses to run
// as root: run as root, its desktop belongs to the unprivileged user "nobody", whose clients alone
// may use its X display (and the test's own connection, which is let in). The screen is read with
// the desktop's own screenshot, since XWayland has no root window to read.
class WaylandDesktop {
public:
    // `logFolder` gets the desktop's output (desktop.log).
    WaylandDesktop(WaylandDesktopKind kind, const std::string& logFolder);
    ~WaylandDesktop();
    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;

    WaylandDesktopKind kind() const { return kind_; }
    // Empty when everything is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // XWayland's ":N".
    const std::string& displayName() const { return displayName_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // What a client of this desktop runs with: DISPLAY (and its XAUTHORITY), WAYLAND_DISPLAY as an
    // absolute path, the session bus, XDG_SESSION_TYPE=wayland.
    ChildProcess::Environment environment() const;
    // The command line that runs `argv` as the desktop's user.
    std::vector<std::string> asDesktopUser(const std::vector<std::string>& argv) const;
    // The user the desktop's clients run as.
    uid_t userId() const;
    // Hands a file or folder of a client of the desktop over to the desktop's user; false if that
    // failed.
    bool giveToDesktopUser(const std::string& path) const;
    // A connection of the test's own to XWayland, open while the desktop runs.
    _XDisplay* connection() const { return connection_.get(); }
    // The screen's pixels in that area, from the compositor's own screenshot; nothing when it
    // failed or part of the area lies off the screen.
    std::optional<Screenshot> grab(const Area& area) const;

private:
    bool start(const std::string& logFolder);
    std::string script() const;
    bool findDisplays(const std::string& log);
    bool connect();
    bool letTheTestIn();
    void stop();

    WaylandDesktopKind kind_;
    int width_ = 1280;
    int height_ = 1024;
    // The desktop's own runtime folder (sockets, buses, configuration), removed on destruction.
    std::string runtimeFolder_;
    std::optional<uid_t> userId_;  // the unprivileged user that runs sway, when the tests run as root
    gid_t groupId_ = 0;
    std::unique_ptr<ChildProcess> group_;  // the group's leader
    std::string displayName_;
    std::string xauthority_;
    std::string waylandDisplay_;
    DisplayConnection connection_;
    std::unique_ptr<CompositorScreenshots> screenshots_;
    std::string failure_;
};

}  // namespace whiskora::testing
