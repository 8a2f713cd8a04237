#pragma once

#include <memory>
#include <optional>
#include <vector>

struct _XDisplay;

namespace whiskora {

// A rectangle of a window's shape, in device pixels from the window's top-left corner.
struct ShapeRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
using ShapeRectangles = std::vector<ShapeRectangle>;

// The X side of shaping a top-level window to the pixels it shows, together with the window
// manager's frame when that frame holds the window and nothing else: the frame would otherwise
// catch the clicks, and show its own background where the window was cut. Works on a connection
// that someone else owns (Qt's).
class XWindowShape {
public:
    // Null without a display or when the server lacks the SHAPE extension. Asked once here, so that
    // a change of shape makes no round trip to the server.
    static std::unique_ptr<XWindowShape> on(_XDisplay* display);

    // Sets the input shape of `window` and of `frame` (none when 0) to `shown`. With `cut` their
    // picture is cut to it too; then `previousAndShown`, when given, is what both the old and the
    // new picture draw, which the frame shows while the window changes, so that no pixel shows
    // that neither draws. Without `cut` the picture is the whole window.
    void apply(unsigned long window, unsigned long frame, bool cut, const ShapeRectangles& shown,
               const std::optional<ShapeRectangles>& previousAndShown) const;

    // For an event as Qt's xcb platform hands it over (an xcb_generic_event_t) that tells where
    // `window` was put: the window manager's bare frame it now sits in, or 0 when it sits anywhere
    // else. Nothing for any other event.
    std::optional<unsigned long> frameAfterReparent(const void* xcbEvent, unsigned long window) const;

private:
    explicit XWindowShape(_XDisplay* display) : display_(display) {}

    _XDisplay* display_;
};

}  // namespace whiskora
