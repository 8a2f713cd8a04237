#pragma once

#include <optional>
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

// Reads the screen of that connection; nothing when part of the area lies off the screen.
std::optional<Screenshot> grabScreen(_XDisplay* display, const Area& area);

// The part of `area` that lies on the screen; empty (zero width or height) when none does.
Area onScreen(_XDisplay* display, const Area& area);

}  // namespace whiskora::testing
