/*
 * Places a window next to an anchor by building four candidate origins and taking the first whose
 * frame fits the visible area, with a clamped position as the last resort.
 */
#include "presentation/BesidePlacement.h"

#include <algorithm>
#include <array>

namespace whiskora {

namespace {

// `low` wins over `high` when the room is too small for the window.
double clampedTo(double value, double low, double high) { return std::max(low, std::min(value, high)); }

// Shared edges count as inside, so a window may sit flush with the screen's border.
bool inside(const Rect& frame, const Rect& area) {
    return frame.minX() >= area.minX() && frame.maxX() <= area.maxX() && frame.minY() >= area.minY() &&
           frame.maxY() <= area.maxY();
}

}  // namespace

bool overlaps(const Rect& a, const Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

Point besideOrigin(const Rect& anchor, double width, double height, const Rect& visibleFrame) {
    // With y up, level tops mean subtracting the height: an anchor top at 400 and a height of 60
    // give 340.
    const double levelY = clampedTo(anchor.maxY() - height, visibleFrame.minY(), visibleFrame.maxY() - height);
    const double centredX = clampedTo(anchor.midX() - width / 2, visibleFrame.minX(), visibleFrame.maxX() - width);
    // Only the coordinate leading away from the anchor is left unclamped, so a lack of room on
    // that side fails the check below. For an anchor from x 100 to 200 and a width of 50, right
    // starts at 208 and left at 42.
    const std::array<Point, 4> candidates{{
        {anchor.maxX() + besideGap, levelY},
        {anchor.minX() - besideGap - width, levelY},
        {centredX, anchor.minY() - besideGap - height},
        {centredX, anchor.maxY() + besideGap},
    }};
    for (const Point& origin : candidates) {
        if (inside(Rect{origin.x, origin.y, width, height}, visibleFrame)) return origin;
    }
    // Clamping x can pull the window back over the anchor; staying on the screen comes first.
    return {clampedTo(candidates[0].x, visibleFrame.minX(), visibleFrame.maxX() - width), levelY};
}

}  // namespace whiskora
