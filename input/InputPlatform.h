#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Geometry.h"

namespace whiskora {

// The four kinds of event monitor the tracker installs. Global monitors see events that go to
// other programs, local ones the events that go to this program's own windows.
enum class MonitorKind { globalPointerMoved, localPointerMoved, localKeyDown, globalLeftMouseUp };

// Whether the program may observe input system-wide.
struct AccessPermission {
    bool granted = false;
    // Where it may not: one line on what is missing and how the user grants it, or nothing.
    std::string howToGrant;
};

using MonitorToken = std::uint64_t;
using MonitorHandler = std::function<void()>;

// What the tracker needs from the desktop. Every handler is called on the main thread; local
// monitors always let their event through unchanged.
class InputPlatform {
public:
    virtual ~InputPlatform() = default;

    // Asks the user for the permission where the desktop can.
    virtual AccessPermission requestAccessPermission() = 0;
    // Nothing when the monitor cannot be installed.
    virtual std::optional<MonitorToken> addMonitor(MonitorKind kind, MonitorHandler handler) = 0;
    virtual void removeMonitor(MonitorToken token) = 0;

    // The running count of key presses in the session; it grows by one per key press.
    virtual std::uint32_t keyDownCount() = 0;
    // In global points.
    virtual Point pointerLocation() = 0;
    // Whether that location is an estimate (under Wayland, while the pointer is over no X11
    // window) rather than where the window system says the pointer is.
    virtual bool pointerLocationIsEstimated() { return false; }
    // The floating panel's frame in global points; nothing once the panel has gone.
    virtual std::optional<Rect> panelFrame() = 0;
    // One diagnostic line on standard output.
    virtual void printLine(std::string_view line) = 0;
};

}  // namespace whiskora
