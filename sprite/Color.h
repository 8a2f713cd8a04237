#pragma once

namespace whiskora {

// An sRGB colour with opacity, every channel in 0…1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 0;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color transparent() { return {0, 0, 0, 0}; }
    static constexpr Color grey(double value) { return {value, value, value, 1}; }

    bool operator==(const Color&) const = default;
};

}  // namespace whiskora
