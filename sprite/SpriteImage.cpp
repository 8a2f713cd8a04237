#include "sprite/SpriteImage.h"

#include "sprite/PixelColourer.h"

namespace whiskora {

void fillSpriteImage(const SpriteLook& look, SpriteImage& image) {
    const PixelColourer colourer(look);
    auto cell = image.begin();
    for (int y = 0; y < gridSize; ++y) {
        const PixelColourer::Row row = colourer.row(y);
        for (int x = 0; x < gridSize; ++x) *cell++ = colourer.at(x, row);
    }
}

SpriteImage spriteImage(const SpriteLook& look) {
    SpriteImage image;
    fillSpriteImage(look, image);
    return image;
}

}  // namespace whiskora
