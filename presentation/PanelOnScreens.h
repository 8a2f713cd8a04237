#pragma once

#include <optional>
#include <vector>

#include "platform/Geometry.h"

namespace whiskora {

// Where the panel must go to lie wholly on a screen: nothing when it does already (a peeking
// panel may stick out past a screen's right edge as hiding puts it), or when there is no screen.
// Otherwise the nearest place on the screen it overlaps most, or on the nearest screen when it
// overlaps none. Frames in global points; a panel larger than the screen keeps its top-left corner
// on it.
// Where the panel must go to lie wholly within one frame: the nearest such place; a panel larger
// than the frame keeps its left and top edges on it.
Point originWithin(const Rect& panel, const Rect& frame);

std::optional<Point> originOnScreens(const Rect& panel, const std::vector<Rect>& screens);

}  // namespace whiskora
