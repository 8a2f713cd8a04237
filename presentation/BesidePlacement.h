#pragma once

#include "platform/Geometry.h"

namespace whiskora {

// Room left between two windows placed side by side, in points.
inline constexpr double besideGap = 8;

// Whether two frames share any area (touching edges do not).
bool overlaps(const Rect& a, const Rect& b);

// Where a window of `width` × `height` goes so that it lies beside `anchor` without touching it,
// wholly inside `visibleFrame` (a screen without its panels and docks): its bottom-left origin, in
// global points (y up). Tried in order: right of the anchor, then left, each with its top level with
// the anchor's top as far as the screen allows; then below the anchor, then above it, each centred
// on it as far as the screen allows. On a screen too small for any of these the window goes right
// of the anchor, kept on the screen, and may overlap it.
Point besideOrigin(const Rect& anchor, double width, double height, const Rect& visibleFrame);

}  // namespace whiskora
