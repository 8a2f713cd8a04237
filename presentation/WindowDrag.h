#pragma once

#include "platform/Geometry.h"

namespace whiskora {

// Where a drag started, in global points (y up): the pointer and the window's top-left corner.
struct DragAnchor {
    Point pointer;
    Point windowTopLeft;
};

inline Point topLeftOf(const Rect& frame) { return {frame.minX(), frame.maxY()}; }

// The window's new bottom-left origin: its top-left corner keeps the offset it had from the
// pointer at the press, whatever the window's height is now. No clamping to any screen.
inline Point draggedOrigin(const DragAnchor& anchor, const Point& pointer, double windowHeight) {
    const double topLeftX = anchor.windowTopLeft.x + (pointer.x - anchor.pointer.x);
    const double topLeftY = anchor.windowTopLeft.y + (pointer.y - anchor.pointer.y);
    return {topLeftX, topLeftY - windowHeight};
}

}  // namespace whiskora
