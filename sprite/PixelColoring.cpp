/*
 * Supplies the colour arithmetic of the sprite: heat colours, row tints, blending and the pupils'
 * shift. PixelColorer calls these functions, and colorFor in turn uses a PixelColorer for a single
 * cell.
 */
#include "sprite/PixelColoring.h"

#include "sprite/PixelColorer.h"

namespace whiskora {

// Builds a whole colorer for one cell; a full redraw should share one instead.
Color colorFor(const SpriteLook& look, int x, int y) {
    const PixelColorer colorer(look);
    return colorer.at(x, colorer.row(y));
}

// Each channel runs in a straight line from cold to hot: heat 0.5 gives (0.565, 0.1575, 0.2415).
Color getFurColor(double typingHeat) {
    return {0.15 + (0.98 - 0.15) * typingHeat, 0.15 + (0.165 - 0.15) * typingHeat,
            0.15 + (0.333 - 0.15) * typingHeat, 1};
}

Color getPinkPartColor(double typingHeat) {
    return {1.0 + (0.15 - 1.0) * typingHeat, 0.4 + (0.15 - 0.4) * typingHeat, 0.6 + (0.15 - 0.6) * typingHeat,
            1};
}

Color getStretchColor(int y) {
    // Row 29 is the last, so t runs from 0 to 1 over the grid.
    const double t = y / 29.0;
    return {1.0, 1.0 - 0.5 * t, 0, 1};
}

Color getWaterColor(int y) {
    const double t = y / 29.0;
    return {0, 0.5 * t, 0.5 + 0.5 * t, 1};
}

Color blendColor(const Color& base, const Color& target, double amount) {
    // Written as a negation so that NaN, which fails every comparison, also returns base.
    if (!(amount > 0)) return base;
    if (amount >= 1) return target;
    return {base.red + (target.red - base.red) * amount, base.green + (target.green - base.green) * amount,
            base.blue + (target.blue - base.blue) * amount, 1};
}

PupilOffset getPupilOffset(const PetState& state) {
    switch (state.kind()) {
        case PetState::Case::looking:
            switch (state.direction()) {
                case Direction::up: return {0, -1};
                case Direction::down: return {0, 1};
                case Direction::left: return {-1, 0};
                case Direction::right: return {1, 0};
                case Direction::upLeft: return {-1, -1};
                case Direction::upRight: return {1, -1};
                case Direction::downLeft: return {-1, 1};
                case Direction::downRight: return {1, 1};
                case Direction::center: return {0, 0};
            }
            // Reached only by a value outside the enumerators.
            return {0, 0};
        case PetState::Case::typing:
            return {0, 1};  // looking down at the keyboard
        default:
            return {0, 0};
    }
}

}  // namespace whiskora
