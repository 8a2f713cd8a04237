/*
 * Checks that filling an image and returning a new one both agree with colorFor, cell by cell in
 * row-major order.
 */
#include "sprite/SpriteImage.h"

#include <gtest/gtest.h>

#include "sprite/PixelColoring.h"

namespace whiskora {
namespace {

TEST(SpriteImage, HoldsEveryCellRowByRow) {
    SpriteLook look;
    look.currentState = PetState::typing(0.7);
    look.typingHeat = 0.7;
    look.lastTypedPaw = PawSide::right;
    look.stretchColorAmount = 0.4;
    look.waterColorAmount = 0.2;
    SpriteImage image;
    // Starts from a filled image, so a cell that fillSpriteImage skipped would keep this grey and
    // fail below.
    image.fill(Color::grey(0.33));
    fillSpriteImage(look, image);
    for (int y = 0; y < gridSize; ++y) {
        for (int x = 0; x < gridSize; ++x) {
            ASSERT_EQ(image[static_cast<std::size_t>(y * gridSize + x)], colorFor(look, x, y)) << x << ", " << y;
        }
    }
    EXPECT_EQ(spriteImage(look), image);
    EXPECT_EQ(image[27 * gridSize + 18], Color::grey(0.5));  // the right keyboard's corner
}

}  // namespace
}  // namespace whiskora
