#pragma once

#include "platform/Geometry.h"

namespace whiskora::screen {

// The flip between Qt's global coordinates (top-left origin, y down) and the program's points
// (origin at the primary screen's bottom-left corner, y up), given where the primary screen lies
// in Qt's coordinates. The same formula goes both ways.
struct PrimaryScreenAxes {
    double left = 0;    // Qt x of the primary screen's left edge
    double bottom = 0;  // Qt y of the primary screen's bottom edge (top + height)

    Point fromQt(double x, double y) const { return {x - left, bottom - y}; }
    Point toQt(const Point& point) const { return {point.x + left, bottom - point.y}; }
    Rect fromQt(const Rect& qt) const { return {qt.x - left, bottom - qt.maxY(), qt.width, qt.height}; }
    Rect toQt(const Rect& frame) const { return {frame.x + left, bottom - frame.maxY(), frame.width, frame.height}; }
};

}  // namespace whiskora::screen
