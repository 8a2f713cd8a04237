/*
 * Shapes a window and its frame through the SHAPE extension, and tells from reparent events
 * whether there is a frame to shape. The bounding shape limits what is drawn, the input shape what
 * takes the pointer. Nothing but the display is stored here, so the caller has to pass apply() the
 * frame that frameAfterReparent() found.
 */
#include "input/x11/XWindowShape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <xcb/xcb.h>

namespace whiskora {

namespace {

// Replaces the shape of that kind with the union of the rectangles. An empty list makes the region
// empty; it does not remove the shape.
void combine(Display* display, Window window, int kind, const WindowRectangles& shape) {
    std::vector<XRectangle> rectangles;
    rectangles.reserve(shape.size());
    for (const WindowRectangle& r : shape) {
        // XRectangle has 16-bit fields: positions must lie within -32768 to 32767, sizes within 0
        // to 65535.
        rectangles.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                              static_cast<unsigned short>(r.height)});
    }
    XShapeCombineRectangles(display, window, kind, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet,
                            Unsorted);
}

// Whether `frame` holds `window` and nothing else: no title bar, no border.
bool isBareFrame(Display* display, Window window, Window frame) {
    XWindowAttributes own{};
    XWindowAttributes around{};
    if (!XGetWindowAttributes(display, window, &own) || !XGetWindowAttributes(display, frame, &around)) return false;
    // A window's position is relative to its parent, so 0, 0 and equal sizes mean that it fills
    // the frame.
    return own.x == 0 && own.y == 0 && own.width == around.width && own.height == around.height;
}

}  // namespace

std::unique_ptr<XWindowShape> XWindowShape::on(Display* display) {
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XShapeQueryExtension(display, &eventBase, &errorBase)) return nullptr;
    return std::unique_ptr<XWindowShape>(new XWindowShape(display));
}

void XWindowShape::apply(unsigned long window, unsigned long frame, bool cut, const WindowRectangles& shown,
                         const std::optional<WindowRectangles>& previousAndShown) const {
    if (cut) {
        // In this order no pixel shows that neither the old nor the new picture draws: the frame
        // gives up what the window loses, the window takes its new shape, the frame follows it.
        if (frame && previousAndShown) combine(display_, frame, ShapeBounding, *previousAndShown);
        combine(display_, window, ShapeBounding, shown);
        if (frame) combine(display_, frame, ShapeBounding, shown);
    } else {
        // None as the mask removes the bounding shape, which brings back the full rectangle.
        XShapeCombineMask(display_, window, ShapeBounding, 0, 0, None, ShapeSet);
        if (frame) XShapeCombineMask(display_, frame, ShapeBounding, 0, 0, None, ShapeSet);
    }
    // Set with or without the cut, so clicks pass through the parts left out of `shown` even where
    // they are drawn.
    combine(display_, window, ShapeInput, shown);
    if (frame) combine(display_, frame, ShapeInput, shown);
    // Xlib only buffers the requests above; this sends them without waiting for a reply.
    XFlush(display_);
}

std::optional<unsigned long> XWindowShape::frameAfterReparent(const void* xcbEvent, unsigned long window) const {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return std::nullopt;
    const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(xcbEvent);
    if (reparent->window != window) return std::nullopt;
    const auto own = static_cast<Window>(reparent->window);
    const auto parent = static_cast<Window>(reparent->parent);
    // The root is ruled out first, which saves an unframed window the round trips of
    // isBareFrame().
    return parent != DefaultRootWindow(display_) && isBareFrame(display_, own, parent) ? parent : 0;
}

}  // namespace whiskora
