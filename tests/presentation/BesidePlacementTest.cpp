/*
 * Checks where a window of fixed size goes when it opens beside an anchor, and what counts as
 * overlap. Coordinates grow upwards, so a rectangle's y is its bottom edge and its top is y plus
 * height. Each table row gives an anchor, the visible part of a screen and the exact origin
 * expected, and the loop then tests the placed window against the general rules as well.
 */
#include <gtest/gtest.h>

#include "presentation/BesidePlacement.h"

namespace whiskora {
namespace {

constexpr Rect screen{0, 0, 1280, 1024};
constexpr double width = 300;
constexpr double height = 150;

TEST(BesidePlacement, PutsTheWindowBesideTheAnchorOnItsScreen) {
    // With room on the right the window starts 8 points past the anchor with tops level: x is 500
    // + 120 + 8 = 628 and y is 660 - 150 = 510. Below or above, it is centred on the anchor
    // instead: 160 - 150 = 10.
    const struct {
        const char* where;
        Rect anchor;
        Rect visible;
        Point origin;
    } cases[] = {
        {"right, tops level", {500, 500, 120, 160}, screen, {628, 510}},
        {"left, at the right edge", {1160, 500, 120, 160}, screen, {852, 510}},
        {"right, near the top: kept below the top edge", {500, 900, 120, 160}, screen, {628, 874}},
        {"right, partly off the bottom: kept above the bottom edge", {500, -100, 120, 160}, screen, {628, 0}},
        {"on a second screen left of the first", {-700, 300, 120, 160}, {-1280, 0, 1280, 1024}, {-572, 310}},
        {"below, on a screen too narrow for either side", {100, 500, 120, 160}, {0, 0, 400, 1024}, {10, 342}},
        {"above, on a narrow screen with the anchor at the bottom", {100, 0, 120, 160}, {0, 0, 400, 1024}, {10, 168}},
        {"visible frame below a top bar", {500, 860, 120, 160}, {0, 0, 1280, 992}, {628, 842}},
    };
    for (const auto& c : cases) {
        const Point origin = besideOrigin(c.anchor, width, height, c.visible);
        EXPECT_EQ(origin, c.origin) << c.where;
        const Rect placed{origin.x, origin.y, width, height};
        // These checks hold for a row whatever its expected origin says, so a mistyped origin
        // cannot hide a covered anchor or a window off the screen.
        EXPECT_FALSE(overlaps(placed, c.anchor)) << c.where;
        EXPECT_GE(placed.minX(), c.visible.minX()) << c.where;
        EXPECT_LE(placed.maxX(), c.visible.maxX()) << c.where;
        EXPECT_GE(placed.minY(), c.visible.minY()) << c.where;
        EXPECT_LE(placed.maxY(), c.visible.maxY()) << c.where;
    }
}

TEST(BesidePlacement, OnAScreenWithNoRoomBesideTheWindowStaysOnTheScreen) {
    const Rect tiny{0, 0, 320, 200};
    // No side has room, so the place on the right is pushed back inside: x is 320 - 300 = 20, y is
    // 180 - 150 = 30. The window then covers the anchor, as staying on the screen comes first.
    EXPECT_EQ(besideOrigin({100, 20, 120, 160}, width, height, tiny), (Point{20, 30}));
    // Larger than the screen: its top-left corner stays on the screen.
    EXPECT_EQ(besideOrigin({100, 20, 120, 160}, 400, 300, tiny), (Point{0, 0}));
}

TEST(BesidePlacement, OverlapNeedsSharedArea) {
    const Rect panel{500, 500, 120, 160};
    // The panel ends at (620, 660), so this shares a single point square in its corner.
    EXPECT_TRUE(overlaps(panel, {619, 659, 10, 10}));
    EXPECT_TRUE(overlaps(panel, {400, 400, 400, 400}));
    EXPECT_FALSE(overlaps(panel, {620, 500, 10, 10})) << "touching on the right";
    EXPECT_FALSE(overlaps(panel, {500, 660, 10, 10})) << "touching on the top";
    EXPECT_FALSE(overlaps(panel, {300, 100, 100, 100}));
}

}  // namespace
}  // namespace whiskora
