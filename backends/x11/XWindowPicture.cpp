#include "backends/x11/XWindowPicture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>

#include <xcb/xcb.h>

namespace whiskora {

namespace {

constexpr std::uint8_t depth = 32;
constexpr std::size_t bandWords = 1024;

bool takesOurWords(const xcb_setup_t& setup) {
    if (std::endian::native != std::endian::little || setup.image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
    for (auto format = xcb_setup_pixmap_formats_iterator(&setup); format.rem > 0; xcb_format_next(&format)) {
        if (format.data->depth == depth) return format.data->bits_per_pixel == 32;
    }
    return false;
}

}  // namespace

std::unique_ptr<XWindowPicture> XWindowPicture::on(xcb_connection_t* connection, unsigned long window) {
    if (!connection || !takesOurWords(*xcb_get_setup(connection))) return nullptr;
    const auto id = static_cast<xcb_window_t>(window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
    const bool deepEnough = geometry && geometry->depth == depth;
    std::free(geometry);
    if (!deepEnough) return nullptr;
    const std::uint32_t context = xcb_generate_id(connection);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(connection, context, id, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
    return std::unique_ptr<XWindowPicture>(new XWindowPicture(connection, window, context));
}

XWindowPicture::XWindowPicture(xcb_connection_t* connection, unsigned long window, std::uint32_t context)
    : connection_(connection), window_(static_cast<std::uint32_t>(window)), context_(context) {}

XWindowPicture::~XWindowPicture() { xcb_free_gc(connection_, context_); }

void XWindowPicture::send() { xcb_flush(connection_); }

void XWindowPicture::put(const std::uint32_t* picture, int stride, const WindowRectangle& area, int dx, int dy) {
    if (area.width <= 0 || area.height <= 0) return;
    const std::uint32_t* first = picture + static_cast<std::ptrdiff_t>(area.y) * stride + area.x;
    // A request holds at most what the server takes in one; a larger area goes in bands of rows.
    const std::size_t rowBytes = static_cast<std::size_t>(area.width) * 4;
    const std::size_t requestBytes = static_cast<std::size_t>(xcb_get_maximum_request_length(connection_)) * 4;
    int bandRows = std::max(1, static_cast<int>((requestBytes - 64) / rowBytes));
    // The rows of an area narrower than the picture are copied together, a small band at a time,
    // so that no buffer the size of the picture stays with the program; a single row needs no copy.
    std::array<std::uint32_t, bandWords> band;
    const bool narrower = area.width != stride;
    if (narrower) bandRows = std::clamp(static_cast<int>(band.size()) / area.width, 1, bandRows);
    for (int row = 0; row < area.height; row += bandRows) {
        const int rows = std::min(bandRows, area.height - row);
        const std::uint32_t* data = first + static_cast<std::ptrdiff_t>(row) * stride;
        if (narrower && rows > 1) {
            for (int i = 0; i < rows; ++i) {
                std::copy_n(data + static_cast<std::ptrdiff_t>(i) * stride, area.width,
                            band.data() + static_cast<std::ptrdiff_t>(i) * area.width);
            }
            data = band.data();
        }
        // Copied or written out before it returns: the band is free again.
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, context_, static_cast<std::uint16_t>(area.width),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(area.x + dx),
                      static_cast<std::int16_t>(area.y + row + dy), 0, depth, static_cast<std::uint32_t>(rows * rowBytes),
                      reinterpret_cast<const std::uint8_t*>(data));
    }
}

}  // namespace whiskora
