#pragma once

#include <optional>

#include "engine/CatSize.h"
#include "platform/Geometry.h"

namespace whiskora {

// How many times its Normal size the whole panel is drawn at each size. Every sprite cell is then a
// whole number of points (3, 4, 6 or 8), hence a crisp block of whole device pixels at one and at
// two device pixels a point.
double catScale(CatSize size);

// The panel's frame at a new size: its bottom-right corner stays where it was, unless that would
// put part of the panel off the visible frame, which it is then moved into (its top-left corner
// first, should the panel be larger than the screen).
Rect resizedPanelFrame(const Rect& frame, double width, double height, const std::optional<Rect>& visible);

}  // namespace whiskora
