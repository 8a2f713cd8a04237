#include "backends/x11/XWindowPicture.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include <sys/socket.h>
#include <xcb/xcb.h>

namespace whiskora {

namespace {

constexpr std::uint8_t depth = 32;
// The send buffer asked for on the connection: see roomForFrames.
constexpr int sendBufferBytes = 1 << 20;

bool takesOurWords(const xcb_setup_t& setup) {
    if (std::endian::native != std::endian::little || setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == depth) return format.data->bits_per_pixel == 32;
    }
    return false;
}

// A local socket takes more from a writer only while less than a quarter of its send buffer
// waits unread, and with the default buffer a frame of a cat typing hot is more than that: the
// program would wait for the server at each frame. The kernel doubles what is asked, for its
// bookkeeping, and keeps it within what the system allows.
void roomForFrames(xcb_connection_t* connection) {
    const int fd = xcb_get_file_descriptor(connection);
    int bytes = 0;
    socklen_t size = sizeof bytes;
    if (getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, &size) != 0 || bytes >= 2 * sendBufferBytes) return;
    bytes = sendBufferBytes;
    setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

}  // namespace

std::unique_ptr<XWindowPicture> XWindowPicture::on(xcb_connection_t* connection, unsigned long window) {
    if (!connection || !takesOurWords(*xcb_get_setup(connection))) return nullptr;
    const auto id = static_cast<xcb_window_t>(window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const bool deepEnough = geometry && geometry->depth == depth;
    std::free(geometry);
    if (!deepEnough) return nullptr;
    roomForFrames(connection);
    const std::uint32_t context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return std::unique_ptr<XWindowPicture>(new XWindowPicture(connection, window, context));
}

XWindowPicture::XWindowPicture(xcb_connection_t* connection, unsigned long window, std::uint32_t context)
    : connection_(connection), window_(static_cast<std::uint32_t>(window)), context_(context) {}

XWindowPicture::~XWindowPicture() { xcb_free_gc(connection_, context_); }

void XWindowPicture::send() { xcb_flush(connection_); }

void XWindowPicture::putRows(const std::uint32_t* picture, int width, int first, int count, int dx, int dy) {
    if (width <= 0 || count <= 0) return;
    // A request holds at most what the server takes in one; more rows go in several.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::size_t requestBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
    const int bandRows = std::max(1, static_cast<int>((requestBytes - 64) / rowBytes));
    for (int row = first; row < first + count; row += bandRows) {
        const int rows = std::min(bandRows, first + count - row);
        // xcb takes the rows in before it returns: a request larger than its buffer is written out
        // straight from the picture, a smaller one copied into the buffer.
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_, static_cast<std::uint16_t>(width),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(dx), static_cast<std::int16_t>(row + dy), 0,
                      depth, static_cast<std::uint32_t>(rows * rowBytes),
                      reinterpret_cast<const std::uint8_t*>(picture + static_cast<std::ptrdiff_t>(row) * width));
    }
}

}  // namespace whiskora
