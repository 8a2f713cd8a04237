#pragma once

#include <array>

#include "sprite/Color.h"
#include "sprite/Frames.h"
#include "sprite/SpriteLook.h"

namespace whiskora {

// The 30 × 30 cell colours of one redraw, row by row: cell (x, y) is at index y * gridSize + x.
using SpriteImage = std::array<Color, gridSize * gridSize>;

void fillSpriteImage(const SpriteLook& look, SpriteImage& image);
SpriteImage spriteImage(const SpriteLook& look);

}  // namespace whiskora
