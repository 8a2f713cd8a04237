#pragma once

#include <array>

namespace whiskora {

struct HeartCell {
    int column;
    int row;
};

// A 5 × 5 pixel heart, row 0 at the top, cells in drawing order.
inline constexpr int heartGridSize = 5;
inline constexpr std::array<HeartCell, 16> pixelHeartCells{{
    {1, 0}, {3, 0},
    {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
    {0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2},
    {1, 3}, {2, 3}, {3, 3},
    {2, 4},
}};

}  // namespace whiskora
