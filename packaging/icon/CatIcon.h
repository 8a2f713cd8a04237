#pragma once

#include <cstdint>
#include <vector>

namespace whiskora {

struct IconPixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;
};

// The seated cat centred on a transparent size × size square, row by row. Each sprite cell becomes
// a square of whole pixels, the largest that fits, so the edges stay crisp; where the square is
// smaller than the cat, each pixel takes the commonest colour of a square block of cells instead,
// so that the icon stays pixel-exact: only the sprite's own colours, no smoothing between them.
std::vector<IconPixel> catIcon(int size);

}  // namespace whiskora
