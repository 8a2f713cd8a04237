#include "sprite/SpriteImage.h"

#include "sprite/PixelColouring.h"

namespace whiskora {

void fillSpriteImage(const SpriteLook& look, SpriteImage& image) {
    for (int y = 0; y < gridSize; ++y) {
        for (int x = 0; x < gridSize; ++x) image[static_cast<std::size_t>(y * gridSize + x)] = colorFor(look, x, y);
    }
}

SpriteImage spriteImage(const SpriteLook& look) {
    SpriteImage image;
    fillSpriteImage(look, image);
    return image;
}

}  // namespace whiskora
