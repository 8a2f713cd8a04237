#include "backends/x11/XWindowShape.h"

#include <cstdint>
#include <vector>

#include <X11/Xlib.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace whiskora {

namespace {

void combine(xcb_connection_t* connection, Window window, xcb_shape_kind_t kind, const WindowRectangles& shape) {
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(shape.size());
    for (const WindowRectangle& r : shape) {
        rectangles.push_back({static_cast<std::int16_t>(r.x), static_cast<std::int16_t>(r.y),
                              static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height)});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, static_cast<xcb_window_t>(window),
                         0, 0, static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
}

void unshape(xcb_connection_t* connection, Window window) {
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, static_cast<xcb_window_t>(window), 0, 0,
                   XCB_NONE);
}

// Whether `frame` holds `window` and nothing else: no title bar, no border.
bool isBareFrame(Display* display, Window window, Window frame) {
    XWindowAttributes own{};
    XWindowAttributes around{};
    if (!XGetWindowAttributes(display, window, &own) || !XGetWindowAttributes(display, frame, &around)) return false;
    return own.x == 0 && own.y == 0 && own.width == around.width && own.height == around.height;
}

}  // namespace

std::unique_ptr<XWindowShape> XWindowShape::on(Display* display, xcb_connection_t* connection) {
    if (!display || !connection) return nullptr;
    const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
    if (!shape || !shape->present) return nullptr;
    return std::unique_ptr<XWindowShape>(new XWindowShape(display, connection));
}

void XWindowShape::apply(unsigned long window, unsigned long frame, bool cut, const WindowRectangles& shown,
                         const std::optional<WindowRectangles>& previousAndShown) const {
    // Queued, not sent: they go out in one write with the pixels put or painted next, whoever
    // flushes the connection then.
    if (cut) {
        // In this order no pixel shows that neither the old nor the new picture draws: the frame
        // gives up what the window loses, the window takes its new shape, the frame follows it.
        if (frame && previousAndShown) combine(connection_, frame, XCB_SHAPE_SK_BOUNDING, *previousAndShown);
        combine(connection_, window, XCB_SHAPE_SK_BOUNDING, shown);
        if (frame) combine(connection_, frame, XCB_SHAPE_SK_BOUNDING, shown);
    } else {
        unshape(connection_, window);
        if (frame) unshape(connection_, frame);
    }
    combine(connection_, window, XCB_SHAPE_SK_INPUT, shown);
    if (frame) combine(connection_, frame, XCB_SHAPE_SK_INPUT, shown);
}

std::optional<unsigned long> XWindowShape::frameAfterReparent(const void* xcbEvent, unsigned long window) const {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    if ((event->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return std::nullopt;
    const auto* reparent = static_cast<const xcb_reparent_notify_event_t*>(xcbEvent);
    if (reparent->window != window) return std::nullopt;
    const auto own = static_cast<Window>(reparent->window);
    const auto parent = static_cast<Window>(reparent->parent);
    return parent != DefaultRootWindow(display_) && isBareFrame(display_, own, parent) ? parent : 0;
}

}  // namespace whiskora
