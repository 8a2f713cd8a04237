#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/PetState.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"
#include "harness/DesktopSession.h"
#include "harness/PanelLayout.h"
#include "harness/ScreenshotFile.h"

namespace whiskora {
namespace {

using testing::DesktopSession;
using testing::Rgb;
using testing::Screenshot;
using testing::SessionOptions;

// Two device pixels a point: a screen of twice the usual pixels is the usual screen in points.
constexpr int scale = 2;
constexpr int screenWidth = testing::defaultScreenWidth;
constexpr int screenHeight = testing::defaultScreenHeight;
constexpr int cellPixels = testing::panel_layout::cellSize * scale;
constexpr int catAreaTop = testing::panel_layout::catAreaTop * scale;
constexpr Rgb desktop{200, 40, 160};

Rgb onScreen(const Color& colour) {
    const auto channel = [](double value) { return static_cast<int>(std::lround(value * 255)); };
    return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.red - b.red) <= 3 && std::abs(a.green - b.green) <= 3 && std::abs(a.blue - b.blue) <= 3;
}

// Cells that are not one block of a single colour, or whose colour is not the sprite's: the cat's
// where the sprite is opaque, the desktop's where it is transparent.
int cellsOffTheSprite(const Screenshot& shot, const SpriteImage& cat) {
    int off = 0;
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            const Color& colour = cat[static_cast<std::size_t>(row * gridSize + column)];
            const Rgb want = colour.opacity >= 1.0 ? onScreen(colour) : desktop;
            const int left = column * cellPixels;
            const int top = catAreaTop + row * cellPixels;
            const Rgb& first = shot.at(left, top);
            bool crisp = near(first, want);
            for (int y = 0; y < cellPixels && crisp; ++y) {
                for (int x = 0; x < cellPixels && crisp; ++x) crisp = shot.at(left + x, top + y) == first;
            }
            if (!crisp) ++off;
        }
    }
    return off;
}

TEST(DoubleDensity, EachCellOfTheSeatedCatIsAnEightByEightBlockOfTheSpritesColour) {
    SessionOptions options;
    options.desktop.screenWidth = screenWidth * scale;
    options.desktop.screenHeight = screenHeight * scale;
    options.programEnvironment = {{"QT_SCALE_FACTOR", std::to_string(scale)}};
    DesktopSession session(options);
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    session.paintDesktop(desktop);

    // 120 × 160 points at (500, 500) from the bottom-left corner, in device pixels.
    EXPECT_EQ(session.panel().width, 120 * scale);
    EXPECT_EQ(session.panel().height, 160 * scale);
    EXPECT_EQ(session.panel().x, 500 * scale);
    EXPECT_EQ(session.panel().y, (screenHeight - 500 - 160) * scale);

    SpriteLook seated;
    seated.currentState = PetState::idle();
    const SpriteImage cat = spriteImage(seated);
    int off = -1;
    EXPECT_TRUE(session.waitForPanel([&](const Screenshot& shot) {
        off = cellsOffTheSprite(shot, cat);
        return off == 0;
    })) << off << " of 900 cells are not a crisp block of the seated cat's colour";
    if (HasFailure()) testing::savePng(session.grab(session.panel()), "DoubleDensity.png");
}

}  // namespace
}  // namespace whiskora
