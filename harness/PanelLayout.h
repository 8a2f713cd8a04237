#pragma once

// Where things are in the cat's panel, in points from its top-left corner (y down), as the program
// lays them out: the tests find the cat where the program draws it.
#include "presentation/ViewLayout.h"
#include "sprite/Frames.h"

namespace whiskora::testing::panel_layout {

inline constexpr int width = static_cast<int>(view_layout::panel.width);
inline constexpr int height = static_cast<int>(view_layout::panel.height);
// The strip above the cat where the bubble and the badge are drawn.
inline constexpr int stripHeight = static_cast<int>(view_layout::strip.height);
// The cat's 30 × 30 cells fill the area below the strip.
inline constexpr int catAreaTop = static_cast<int>(view_layout::catArea.top);
inline constexpr int cellSize = static_cast<int>(pixelSize);
inline constexpr int catCentreX = static_cast<int>(view_layout::catArea.left + view_layout::catArea.width / 2);
inline constexpr int catCentreY = static_cast<int>(view_layout::catArea.top + view_layout::catArea.height / 2);

}  // namespace whiskora::testing::panel_layout
