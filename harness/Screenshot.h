#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

struct _XDisplay;

namespace whiskora::testing {

// A rectangle of the screen in X coordinates: pixels, top-left origin, y down.
struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Area&) const = default;
};

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The screen's pixels in one area, read at one moment.
class Screenshot {
public:
    // Black.
    explicit Screenshot(const Area& area);
    Screenshot(const Area& area, std::vector<Rgb> pixels);

    const Area& area() const { return area_; }
    int x() const { return area_.x; }
    int y() const { return area_.y; }
    int width() const { return area_.width; }
    int height() const { return area_.height; }
    // Relative to the area's top-left corner.
    const Rgb& at(int px, int py) const { return pixels_[static_cast<std::size_t>(py * area_.width + px)]; }
    const std::vector<Rgb>& pixels() const { return pixels_; }

    bool operator==(const Screenshot&) const = default;

private:
    Area area_;
    std::vector<Rgb> pixels_;
};

// The pixels of `area`, cut from a picture of a screen `width` × `height` whose pixel (x, y) `at`
// gives as an Rgb; nothing when the area does not lie wholly on that screen.
template <typename PixelAt>
std::optional<Screenshot> cutScreenshot(const Area& area, int width, int height, PixelAt at) {
    if (area.x < 0 || area.y < 0 || area.width <= 0 || area.height <= 0 || area.x + area.width > width ||
        area.y + area.height > height) {
        return std::nullopt;
    }
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width * area.height));
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) pixels.push_back(at(x, y));
    }
    return Screenshot(area, std::move(pixels));
}

// Reads the screen of that connection; nothing when part of the area lies off the screen.
std::optional<Screenshot> grabScreen(_XDisplay* display, const Area& area);

// The part of `area` that lies on the screen; empty (zero width or height) when none does.
Area onScreen(_XDisplay* display, const Area& area);

}  // namespace whiskora::testing
