#pragma once

#include <cstdint>
#include <memory>

#include "backends/x11/WindowRectangle.h"

struct xcb_connection_t;

namespace whiskora {

// Puts pixels straight onto a window 32 bits deep, as premultiplied ARGB words the way the
// program paints them, on a connection that someone else owns (Qt's): they go out in the same
// write as the shape queued before them.
class XWindowPicture {
public:
    // Null unless `window` is 32 bits deep and the server takes such pixels as they lie in memory.
    static std::unique_ptr<XWindowPicture> on(xcb_connection_t* connection, unsigned long window);
    ~XWindowPicture();
    XWindowPicture(const XWindowPicture&) = delete;
    XWindowPicture& operator=(const XWindowPicture&) = delete;

    // Puts `area` of a picture whose rows begin `stride` words apart at `picture` onto the window,
    // moved by (`dx`, `dy`).
    void put(const std::uint32_t* picture, int stride, const WindowRectangle& area, int dx, int dy);
    // Sends what was put, and all queued before it, in one write.
    void send();

private:
    XWindowPicture(xcb_connection_t* connection, unsigned long window, std::uint32_t context);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t context_;  // the graphics context, without exposure events
};

}  // namespace whiskora
