/*
 * Reads a rectangle of the root window into plain RGB values. grabScreen() has onScreen() clip the
 * area and goes on only when nothing was cut off, then fetches the image and passes each pixel
 * through channel() with the image's own colour masks.
 */
#include "harness/Screenshot.h"

#include <algorithm>
#include <utility>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/x11/XErrorTrap.h"

namespace whiskora::testing {

namespace {

// Shifts the masked bits down to the mask's lowest set bit and scales them so that a full channel
// gives 255. Mask 0xF800 has shift 11 and top value 31, so a field of 16 gives 16 * 255 / 31 =
// 131. A zero mask returns early, as the loop would find no bit to stop at.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

}  // namespace

Screenshot::Screenshot(const Area& area)
    : area_(area), pixels_(static_cast<std::size_t>(std::max(0, area.width * area.height))) {}

Screenshot::Screenshot(const Area& area, std::vector<Rgb> pixels) : area_(area), pixels_(std::move(pixels)) {}

std::optional<Screenshot> grabScreen(Display* display, const Area& area) {
    if (area.width <= 0 || area.height <= 0 || !(onScreen(display, area) == area)) return std::nullopt;
    XImage* image = nullptr;
    {
        // A screen that shrank since the look above answers with an error.
        XErrorTrap trap(display);
        image = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.width),
                          static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    }
    if (!image) return std::nullopt;
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width * area.height));
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                              channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return Screenshot(area, std::move(pixels));
}

Area onScreen(Display* display, const Area& area) {
    const int screen = DefaultScreen(display);
    const int left = std::max(area.x, 0);
    const int top = std::max(area.y, 0);
    const int right = std::min(area.x + area.width, DisplayWidth(display, screen));
    const int bottom = std::min(area.y + area.height, DisplayHeight(display, screen));
    // Wholly off the screen, the difference is negative and is held at 0: x 1000 on a screen 800
    // wide gives 800 - 1000, so width 0.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace whiskora::testing
