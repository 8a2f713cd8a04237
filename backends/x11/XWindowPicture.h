#pragma once

#include <cstdint>
#include <memory>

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

    // Puts `count` whole rows from row `first` of a picture `width` words wide, whose rows lie one
    // after another at `picture`, onto the window, moved by (`dx`, `dy`). They go out straight
    // from the picture: no copy is made.
    void putRows(const std::uint32_t* picture, int width, int first, int count, int dx, int dy);
    // Sends what was put, and all queued before it, in one write.
    void send();

private:
    XWindowPicture(xcb_connection_t* connection, unsigned long window, std::uint32_t context);

    xcb_connection_t* connection_;
    std::uint32_t window_;
    std::uint32_t context_;  // the graphics context, without exposure events
};

}  // namespace whiskora
