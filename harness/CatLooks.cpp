/*
 * Checks a screenshot of the panel against the sprite a look should produce. The look is rendered
 * to a grid of cells, and one pixel per opaque cell is compared; a look counts as shown only when
 * no cell differs.
 */
#include "harness/CatLooks.h"

#include <cmath>
#include <cstdlib>

#include "sprite/Frames.h"
#include "harness/PanelLayout.h"

namespace whiskora::testing {

namespace {

int channel(double value) { return static_cast<int>(std::lround(value * 255)); }

}  // namespace

bool isCatCell(const SpriteImage& image, int column, int row) {
    return image[static_cast<std::size_t>(row * gridSize + column)].opacity >= 1.0;
}

int mismatchedCells(const Screenshot& panel, const SpriteImage& expected, const SpriteImage* onlyWhereDiffersFrom) {
    using panel_layout::catAreaTop;
    using panel_layout::cellSize;
    int mismatched = 0;
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            const auto index = static_cast<std::size_t>(row * gridSize + column);
            const Color& want = expected[index];
            if (!isCatCell(expected, column, row)) continue;
            // A cell coloured alike in both sprites cannot tell them apart, so it is left out of
            // the count.
            if (onlyWhereDiffersFrom && (*onlyWhereDiffersFrom)[index] == want) continue;
            // Samples the middle of the cell, away from its edges; the grid begins catAreaTop
            // pixels down the panel.
            const auto& got = panel.at(column * cellSize + cellSize / 2, catAreaTop + row * cellSize + cellSize / 2);
            // Each channel may be off by up to 3: a wanted 0.5 becomes 128, and 125 to 131 pass.
            if (std::abs(got.red - channel(want.red)) > 3 || std::abs(got.green - channel(want.green)) > 3 ||
                std::abs(got.blue - channel(want.blue)) > 3) {
                ++mismatched;
            }
        }
    }
    return mismatched;
}

bool shows(const Screenshot& panel, const SpriteLook& look) { return mismatchedCells(panel, spriteImage(look)) == 0; }

SpriteLook lookOf(PetState state, double heat, PawSide paw) {
    SpriteLook look;
    look.currentState = state;
    look.typingHeat = heat;
    look.lastTypedPaw = paw;
    return look;
}

// The paw alternates with each keystroke, so a test cannot count on which one is down.
bool showsTypingHot(const Screenshot& panel) {
    return shows(panel, lookOf(PetState::typing(1.0), 1.0, PawSide::left)) ||
           shows(panel, lookOf(PetState::typing(1.0), 1.0, PawSide::right));
}

}  // namespace whiskora::testing
