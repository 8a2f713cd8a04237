#pragma once

#include "sprite/Frames.h"

namespace whiskora {

// A rectangle in the panel, in logical pixels from the panel's top-left corner, y growing downwards.
struct ViewRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    constexpr double right() const { return left + width; }
    constexpr double bottom() const { return top + height; }

    bool operator==(const ViewRect&) const = default;
};

// Where the root view puts things: the 120 × 160 panel holds a 40-point strip for the bubble and
// the badge above the 120 × 120 cat area, which the sprite's 30 × 30 cells fill.
namespace view_layout {

inline constexpr ViewRect panel{0, 0, 120, 160};
inline constexpr ViewRect strip{0, 0, panel.width, 40};
inline constexpr ViewRect catArea{0, strip.bottom(), gridSize * pixelSize, gridSize * pixelSize};
static_assert(catArea.width == panel.width && catArea.bottom() == panel.bottom());

// Sprite cell (x, y), counted from the top-left cell.
constexpr ViewRect cellRect(int x, int y) {
    return {catArea.left + x * pixelSize, catArea.top + y * pixelSize, pixelSize, pixelSize};
}

// The gap between the bubble and the badge beside it.
inline constexpr double stripSpacing = 2;
// The hearts rise from this far above the cat area's centre.
inline constexpr double heartsLift = 32;
inline constexpr double beamHeight = 3;
// How far each blip beam moves from its edge of the cat area: they meet in the middle.
inline constexpr double beamTravel = catArea.height / 2;

}  // namespace view_layout

}  // namespace whiskora
