/*
 * Checks which panels have to be moved to be on a screen, and where they go. originOnScreens gives
 * an empty result when the panel may stay, or when there is no screen to move it to, and otherwise
 * the nearest fitting origin.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "presentation/PanelOnScreens.h"

namespace whiskora {
namespace {

struct Case {
    std::string name;
    Rect panel;
    std::vector<Rect> screens;
    std::optional<Point> origin;
};

TEST(PanelOnScreens, APanelNotWhollyOnAScreenMovesOntoTheNearestOne) {
    const Rect hd{0, 0, 1920, 1080};
    // 1920 × 1080 at twice the density: 960 × 540 points; the start at (500, 500) reaches 660.
    const Rect doubled{0, 0, 960, 540};
    const Rect right{1920, 0, 1280, 1024};
    // A panel may stick out on the right by 10 points, as 1810 + 120 = 1930 does; at 1811 it goes
    // back to 1920 - 120 = 1800. Across two screens the larger share decides: 40 points lie on the
    // first and 80 on the second, so x becomes 1920.
    const Case cases[] = {
        {"wholly on the screen", {500, 500, 120, 160}, {hd}, std::nullopt},
        {"touching every edge", {0, 0, 1920, 1080}, {hd}, std::nullopt},
        {"peeking past the right edge as hiding puts it", {1810, 300, 120, 160}, {hd}, std::nullopt},
        {"past the right edge farther than a peek", {1811, 300, 120, 160}, {hd}, Point{1800, 300}},
        {"above a small screen", {500, 500, 120, 160}, {doubled}, Point{500, 380}},
        {"below and left of it", {-170, -660, 120, 160}, {hd}, Point{0, 0}},
        {"across two screens: onto the one it covers most", {1880, 500, 120, 160}, {hd, right}, Point{1920, 500}},
        {"off every screen: onto the nearest", {3400, 2000, 120, 160}, {hd, right}, Point{3080, 864}},
        {"taller than the screen: its top on it", {10, -50, 120, 160}, {Rect{0, 0, 800, 100}}, Point{10, -60}},
        {"no screen at all", {-170, -660, 120, 160}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Point> origin = originOnScreens(c.panel, c.screens);
        EXPECT_EQ(origin.has_value(), c.origin.has_value()) << c.name;
        // Guards the reads below; when only one of the two is empty, the check above has already
        // failed the case.
        if (origin && c.origin) {
            EXPECT_EQ(origin->x, c.origin->x) << c.name;
            EXPECT_EQ(origin->y, c.origin->y) << c.name;
        }
    }
}

}  // namespace
}  // namespace whiskora
