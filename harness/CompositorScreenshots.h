#pragma once

#include <memory>
#include <optional>
#include <string>

#include "harness/ChildProcess.h"
#include "harness/Screenshot.h"

struct sd_bus;

namespace whiskora::testing {

enum class WaylandDesktopKind;

// Reads the screen of a Wayland desktop as its own tools do: GNOME Shell's screenshot service
// (which answers only the owner of the name org.gnome.Screenshot), KWin's ScreenShot2 (raw
// pixels through a pipe; KWin must run with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), grim for
// wlroots compositors. Talks to the desktop over its session bus.
class CompositorScreenshots {
public:
    // `client` is the environment grim runs with; `folder` takes GNOME's picture files.
    CompositorScreenshots(WaylandDesktopKind kind, const std::string& busAddress, ChildProcess::Environment client,
                          std::string folder);
    ~CompositorScreenshots();
    CompositorScreenshots(const CompositorScreenshots&) = delete;
    CompositorScreenshots& operator=(const CompositorScreenshots&) = delete;

    // Empty when the desktop's bus answered; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // The screen's pixels in that area; nothing when the desktop did not give them.
    std::optional<Screenshot> grab(const Area& area);
    // GNOME Shell starts in its overview, which hides every window: leaves it. True once done.
    bool leaveOverview();

private:
    std::optional<Screenshot> grabGnome(const Area& area);
    std::optional<Screenshot> grabKde(const Area& area);
    std::optional<Screenshot> grabWlroots(const Area& area);

    WaylandDesktopKind kind_;
    ChildProcess::Environment client_;
    std::string folder_;
    sd_bus* bus_ = nullptr;
    std::string failure_;
};

}  // namespace whiskora::testing
