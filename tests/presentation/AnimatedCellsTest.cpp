/*
 * Checks that each colour input of the cat's cells animates on its own clock. The tests assign
 * inputs at given instants, then compare the filled image with one drawn directly from the values
 * expected at that time.
 */
#include <gtest/gtest.h>

#include "presentation/AnimatedCells.h"
#include "tests/presentation/Instants.h"

namespace whiskora {
namespace {

using testing::at;

const Animation tint{AnimationCurve::easeInOut, 0.3};

SpriteImage cellsOf(const AnimatedCells& cells, Seconds time) {
    SpriteImage image;
    // The look passed in is the default one, so heat and tint in the result come from the cells'
    // own inputs.
    cells.fill(SpriteLook{}, at(time), image);
    return image;
}

SpriteImage plainCells(double heat, double stretch) {
    SpriteLook look;
    look.typingHeat = heat;
    look.stretchColorAmount = stretch;
    return spriteImage(look);
}

TEST(AnimatedCells, AChangeWithoutAnimationShowsAtOnceAndEndsOnlyThatInputsAnimation) {
    AnimatedCells cells;
    EXPECT_TRUE(cells.set(&CellColorInputs::stretchColorAmount, 1, tint, at(0)));
    EXPECT_FALSE(cells.set(&CellColorInputs::stretchColorAmount, 1, tint, at(0.05))) << "same value";

    // The heat jumps; the tint goes on fading in.
    EXPECT_TRUE(cells.set(&CellColorInputs::typingHeat, 0.5, std::nullopt, at(0.1)));
    EXPECT_TRUE(cells.isAnimatingAt(at(0.1)));
    // A third of the way through its 0.3 s the tint is not yet full, so the image must differ from
    // the finished one.
    EXPECT_NE(cellsOf(cells, 0.1), plainCells(0.5, 1));

    // The tint jumps back: nothing animates any more.
    EXPECT_TRUE(cells.set(&CellColorInputs::stretchColorAmount, 0, std::nullopt, at(0.15)));
    EXPECT_FALSE(cells.isAnimatingAt(at(0.15)));
    EXPECT_EQ(cellsOf(cells, 0.15), plainCells(0.5, 0));
    EXPECT_FALSE(cells.set(&CellColorInputs::stretchColorAmount, 0, std::nullopt, at(0.2))) << "nothing to show";
}

TEST(AnimatedCells, EndsExactlyOnTheNewColours) {
    AnimatedCells cells;
    cells.set(&CellColorInputs::typingHeat, 0.7, Animation{AnimationCurve::linear, 0.2}, at(0));
    cells.set(&CellColorInputs::stretchColorAmount, 1, tint, at(0.1));
    EXPECT_TRUE(cells.isAnimatingAt(at(0.39)));
    // The heat ends at 0.2 and the tint at 0.1 + 0.3 = 0.4. The end instant itself no longer
    // counts as animating, and the image then has to match exactly.
    EXPECT_FALSE(cells.isAnimatingAt(at(0.4)));
    EXPECT_EQ(cellsOf(cells, 0.4), plainCells(0.7, 1));
}

}  // namespace
}  // namespace whiskora
