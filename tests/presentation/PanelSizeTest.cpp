/*
 * Checks that the cat sizes give crisp cells and that the panel keeps its place when its size
 * changes. Resizing holds the bottom right corner still, then shifts the frame as far as the
 * screen requires.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/PanelSize.h"
#include "sprite/Frames.h"

namespace whiskora {
namespace {

TEST(PanelSize, EveryCellIsAWholeNumberOfDevicePixelsAtOneAndTwoAPoint) {
    for (CatSize size : allCatSizes) {
        for (double ratio : {1.0, 2.0}) {
            // A cell with a fraction of a device pixel would blur or come out uneven, so a new
            // size needs a scale that makes this product whole at both densities.
            const double cell = pixelSize * catScale(size) * ratio;
            EXPECT_EQ(cell, std::round(cell)) << catSizeName(size) << " at " << ratio;
        }
    }
    EXPECT_EQ(catScale(CatSize::normal), 1.0);
    EXPECT_LT(catScale(CatSize::small), 1.0);
    EXPECT_LT(catScale(CatSize::normal), catScale(CatSize::large));
    EXPECT_LT(catScale(CatSize::large), catScale(CatSize::huge));
}

TEST(PanelSize, ResizingKeepsTheBottomRightCornerAndNeverLeavesTheScreen) {
    const Rect screen{0, 0, 1366, 768};
    struct Case {
        const char* name;
        Rect frame;
        double width, height;
        Rect expected;
    };
    // Growing from 120 to 240 keeps the right edge at 620, so x is 620 - 240 = 380. Near the top,
    // y drops to 768 - 320 = 448. If the window is too tall, the top wins: 768 - 1000 = -232.
    const Case cases[] = {
        {"grows up and left", {500, 300, 120, 160}, 240, 320, {380, 300, 240, 320}},
        {"shrinks down and right", {500, 300, 120, 160}, 90, 120, {530, 300, 90, 120}},
        {"kept below the top", {500, 600, 120, 160}, 240, 320, {380, 448, 240, 320}},
        {"kept right of the left edge", {20, 300, 120, 160}, 240, 320, {0, 300, 240, 320}},
        {"peeking past the right edge comes in", {1256, 300, 120, 160}, 240, 320, {1126, 300, 240, 320}},
        {"below the bottom comes up", {500, -40, 120, 160}, 90, 120, {530, 0, 90, 120}},
        {"larger than the screen keeps its top-left corner on it", {0, 0, 120, 160}, 2000, 1000, {0, -232, 2000, 1000}},
    };
    for (const Case& c : cases) EXPECT_EQ(resizedPanelFrame(c.frame, c.width, c.height, screen), c.expected) << c.name;
    // With no screen known, only the corner rule applies.
    EXPECT_EQ(resizedPanelFrame({500, 300, 120, 160}, 240, 320, std::nullopt), (Rect{380, 300, 240, 320}));
}

}  // namespace
}  // namespace whiskora
