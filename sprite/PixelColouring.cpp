/*
 * Works out the colour of one cell from scratch, with nothing kept between calls. colorFor finds
 * the glyph in the pose the look selects, lets the state paint pupils or closed eyes over it, and
 * otherwise passes the glyph on to glyphColor, which tints fur and pink parts by row. The order
 * matters, since an eye cell must be claimed before its glyph is drawn as plain white.
 */
#include "sprite/PixelColouring.h"

#include <array>
#include <string_view>

#include "sprite/FrameSelection.h"
#include "sprite/Frames.h"

namespace whiskora {
namespace {

struct Cell {
    int x;
    int y;
};

// Closed, upturned eyes (^ ^), placed on the eye blocks of the seated cat.
constexpr std::array<Cell, 6> caretPixels{{{7, 8}, {8, 7}, {9, 8}, {16, 8}, {17, 7}, {18, 8}}};

// Top-left cell of each 2 × 2 pupil at offset (0, 0).
constexpr std::array<Cell, 2> uprightPupils{{{8, 8}, {17, 8}}};
// The peeking head lies on its side, so its two pupils share column 14 and differ in row.
constexpr std::array<Cell, 2> peekPupils{{{14, 9}, {14, 16}}};

// Compares the whole cell, so (7, 7) is no match although both numbers occur in the table.
bool isCaretPixel(int x, int y) {
    for (const Cell& cell : caretPixels) {
        if (cell.x == x && cell.y == y) return true;
    }
    return false;
}

// A pupil covers its top-left cell and the next one right and down. Looking down-right, offset (1,
// 1), moves the left pupil to columns 9 and 10 of rows 9 and 10; of these only (9, 9) is on the
// seated cat's eye block, so one cell stays black.
bool coversPupil(const std::array<Cell, 2>& pupils, PupilOffset offset, int x, int y) {
    for (const Cell& pupil : pupils) {
        const int dx = x - (pupil.x + offset.x);
        const int dy = y - (pupil.y + offset.y);
        if ((dx == 0 || dx == 1) && (dy == 0 || dy == 1)) return true;
    }
    return false;
}

// Covers the rows of the eye blocks in the seated pose. The glyph '3' is also the outline, so
// callers that pair it with this test recolour the outline at the sides of these rows as well.
bool isEyeRow(int y) { return y >= 7 && y <= 9; }

// Stretch first, water over it: at a water amount of 1 nothing of the stretch tint is left.
Color tinted(const SpriteLook& look, const Color& color, int y) {
    const Color stretched = blendColor(color, getStretchColor(y), look.stretchColorAmount);
    return blendColor(stretched, getWaterColor(y), look.waterColorAmount);
}

// Only fur and pink parts depend on heat and tints; outline and keyboard keep fixed colours.
Color glyphColor(const SpriteLook& look, char glyph, int y) {
    switch (glyph) {
        case '1': return tinted(look, getFurColor(look.typingHeat), y);
        case '5': return tinted(look, getPinkPartColor(look.typingHeat), y);
        case '3': return Color::white();
        case 'k': return Color::grey(0.5);
        case 'b': return Color::grey(0.8);
        case 'l': return Color::grey(1.0);
        default: return Color::transparent();
    }
}

}  // namespace

Color colorFor(const SpriteLook& look, int x, int y) {
    const Frame frame = frameNamed(selectFrame(look));
    // The sign is tested before the cast, because a negative int would turn into a huge unsigned
    // index.
    if (y < 0 || static_cast<std::size_t>(y) >= frame.size()) return Color::transparent();
    const std::string_view row = frame[static_cast<std::size_t>(y)];
    // Measured against this row's own length, so a row shorter than the others ends in transparent
    // cells.
    if (x < 0 || static_cast<std::size_t>(x) >= row.size()) return Color::transparent();
    const char glyph = row[static_cast<std::size_t>(x)];

    const PetState& state = look.currentState;
    switch (state.kind()) {
        case PetState::Case::dragging:
            // Fixed pupils, whatever lies under them.
            if (coversPupil(uprightPupils, PupilOffset{}, x, y)) return Color::black();
            break;
        case PetState::Case::petting:
            // Must precede the eye-block test below, which would otherwise paint the closed eyes
            // over with fur.
            if (isCaretPixel(x, y)) return getPinkPartColor(look.typingHeat);
            if (glyph == '3' && isEyeRow(y)) return getFurColor(look.typingHeat);
            break;
        case PetState::Case::stretching:
        case PetState::Case::stretchReminder:
            if (isCaretPixel(x, y)) return Color::black();
            if (glyph == '3' && isEyeRow(y)) {
                // The blend starts from white, the usual outline colour, so at stretch amount 0
                // these cells look like any other outline.
                return blendColor(Color::white(), getStretchColor(y), look.stretchColorAmount);
            }
            break;
        case PetState::Case::looking:
        case PetState::Case::typing:
        case PetState::Case::idle:
        case PetState::Case::waterReminder:
            // Pupils only where the eye block is, so one pushed to an edge is cut down.
            if (glyph == '3' &&
                coversPupil(look.isHiding ? peekPupils : uprightPupils, getPupilOffset(state), x, y)) {
                return Color::black();
            }
            break;
    }
    return glyphColor(look, glyph, y);
}

Color getFurColor(double typingHeat) {
    return {0.15 + (0.98 - 0.15) * typingHeat, 0.15 + (0.165 - 0.15) * typingHeat,
            0.15 + (0.333 - 0.15) * typingHeat, 1};
}

// Runs opposite to the fur, from bright to dark: heat 0.5 gives (0.575, 0.275, 0.375).
Color getPinkPartColor(double typingHeat) {
    return {1.0 + (0.15 - 1.0) * typingHeat, 0.4 + (0.15 - 0.4) * typingHeat, 0.6 + (0.15 - 0.6) * typingHeat,
            1};
}

// Only green changes with the row: 1.0 on row 0, 0.5 on row 29.
Color getStretchColor(int y) {
    const double t = y / 29.0;
    return {1.0, 1.0 - 0.5 * t, 0, 1};
}

Color getWaterColor(int y) {
    const double t = y / 29.0;
    return {0, 0.5 * t, 0.5 + 0.5 * t, 1};
}

Color blendColor(const Color& base, const Color& target, double amount) {
    // The negated test also catches NaN, which would otherwise spread into the channels.
    if (!(amount > 0)) return base;
    if (amount >= 1) return target;
    // In between, the result is opaque whatever the opacity of base and target.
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
            return {0, 0};
        case PetState::Case::typing:
            return {0, 1};  // looking down at the keyboard
        // The other states look straight ahead.
        default:
            return {0, 0};
    }
}

}  // namespace whiskora
