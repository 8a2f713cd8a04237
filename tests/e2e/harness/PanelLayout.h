#pragma once

// Where things are in the cat's panel, in points from its top-left corner (y down), as the program
// lays them out: the tests find the cat where the program draws it. The one place that knows where
// the view keeps these numbers.
#include "shell/view/ScenePainter.h"
#include "sprite/Frames.h"

namespace whiskora::testing::panel_layout {

inline constexpr int width = static_cast<int>(view_layout::width);
inline constexpr int height = static_cast<int>(view_layout::height);
// The strip above the cat where the bubble and the badge are drawn.
inline constexpr int stripHeight = static_cast<int>(view_layout::stripHeight);
// The cat's 30 × 30 cells fill the area below the strip.
inline constexpr int catAreaTop = static_cast<int>(view_layout::catArea.top());
inline constexpr int cellSize = static_cast<int>(pixelSize);
inline constexpr int catCentreX = static_cast<int>(view_layout::catArea.center().x());
inline constexpr int catCentreY = static_cast<int>(view_layout::catArea.center().y());

static_assert(cellSize * gridSize == static_cast<int>(view_layout::catArea.width()), "the cells fill the cat area");

}  // namespace whiskora::testing::panel_layout
