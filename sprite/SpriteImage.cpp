/*
 * Paints a look into an image, with one PixelColorer for the redraw and one Row per line.
 */
#include "sprite/SpriteImage.h"

#include "sprite/PixelColorer.h"

namespace whiskora {

void fillSpriteImage(const SpriteLook& look, SpriteImage& image) {
    const PixelColorer colorer(look);
    auto cell = image.begin();
    // Rows outside, columns inside: this matches the image's index order.
    for (int y = 0; y < gridSize; ++y) {
        const PixelColorer::Row row = colorer.row(y);
        for (int x = 0; x < gridSize; ++x) *cell++ = colorer.at(x, row);
    }
}

SpriteImage spriteImage(const SpriteLook& look) {
    SpriteImage image;
    fillSpriteImage(look, image);
    return image;
}

}  // namespace whiskora
