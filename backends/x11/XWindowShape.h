#pragma once

#include <memory>
#include <optional>

#include "backends/x11/WindowRectangle.h"

struct _XDisplay;
struct xcb_connection_t;

namespace whiskora {

// The X side of shaping a top-level window to the pixels it shows, together with the window
// manager's frame when that frame holds the window and nothing else: the frame would otherwise
// catch the clicks, and show its own background where the window was cut. Works on a connection
// that someone else owns (Qt's).
class XWindowShape {
public:
    // On Qt's connection, as Xlib and as xcb. Null without one, or when the server lacks the SHAPE
    // extension. Asked once here, so that a change of shape makes no round trip to the server.
    static std::unique_ptr<XWindowShape> on(_XDisplay* display, xcb_connection_t* connection);

    // Sets the input shape of `window` and of `frame` (none when 0) to `shown`. With `cut` their
    // picture is cut to it too; then `previousAndShown`, when given, is what both the old and the
    // new picture draw, which the frame shows while the window changes, so that no pixel shows
    // that neither draws. Without `cut` the picture is the whole window.
    void apply(unsigned long window, unsigned long frame, bool cut, const WindowRectangles& shown,
               const std::optional<WindowRectangles>& previousAndShown) const;

    // For an event as Qt's xcb platform hands it over (an xcb_generic_event_t) that tells where
    // `window` was put: the window manager's bare frame it now sits in, or 0 when it sits anywhere
    // else. Nothing for any other event.
    std::optional<unsigned long> frameAfterReparent(const void* xcbEvent, unsigned long window) const;

private:
    XWindowShape(_XDisplay* display, xcb_connection_t* connection) : display_(display), connection_(connection) {}

    _XDisplay* display_;
    xcb_connection_t* connection_;
};

}  // namespace whiskora
