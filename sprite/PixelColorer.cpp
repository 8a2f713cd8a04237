/*
 * Colours one cell of the pose that a look selects. The constructor settles what holds for the
 * whole redraw, row() adds the tints of one line, and at() combines both with the glyph under the
 * cell. In at() the state has the first say, painting pupils or closed eyes, and the glyph's own
 * colour is used when the state claims nothing. A Row belongs to the colorer that made it, since
 * it carries that look's colours.
 */
#include "sprite/PixelColorer.h"

#include <string_view>

#include "sprite/FrameSelection.h"

namespace whiskora {
namespace {

// Top-left cell of each 2 × 2 pupil at offset (0, 0).
constexpr std::array<int, 4> uprightPupils{8, 8, 17, 8};
// Here the pupils start in the top-left corner of their blocks, columns 14 and 15. Pushed left
// they cover 13 and 14, and only column 14 lies on the block.
constexpr std::array<int, 4> peekPupils{14, 9, 14, 16};

// Closed, upturned eyes (^ ^), placed on the eye blocks of the seated cat.
bool isCaretPixel(int x, int y) {
    // Row 7 holds the tip of each caret and row 8 its two feet.
    switch (y) {
        case 7: return x == 8 || x == 17;
        case 8: return x == 7 || x == 9 || x == 16 || x == 18;
        default: return false;
    }
}

bool isEyeRow(int y) { return y >= 7 && y <= 9; }

// The table is flat, x and y in turn, hence the step of two. With offset (1, 0) the right pupil
// starts at 17 + 1 = 18 and covers columns 18 and 19 of rows 8 and 9.
bool inPupil(const std::array<int, 4>& pupils, PupilOffset offset, int x, int y) {
    for (std::size_t i = 0; i < pupils.size(); i += 2) {
        const int dx = x - (pupils[i] + offset.x);
        const int dy = y - (pupils[i + 1] + offset.y);
        if ((dx == 0 || dx == 1) && (dy == 0 || dy == 1)) return true;
    }
    return false;
}

}  // namespace

// The look is kept by reference and its state and tint amounts are read again later, so it must
// outlive the colorer and stay unchanged during a redraw.
PixelColorer::PixelColorer(const SpriteLook& look)
    : look_(look),
      frame_(frameNamed(selectFrame(look))),
      fur_(getFurColor(look.typingHeat)),
      pink_(getPinkPartColor(look.typingHeat)),
      pupilOffset_(getPupilOffset(look.currentState)) {}

PixelColorer::Row PixelColorer::row(int y) const {
    const Color stretch = getStretchColor(y);
    const Color water = getWaterColor(y);
    return Row{
        y,
        blendColor(blendColor(fur_, stretch, look_.stretchColorAmount), water, look_.waterColorAmount),
        blendColor(blendColor(pink_, stretch, look_.stretchColorAmount), water, look_.waterColorAmount),
        blendColor(Color::white(), stretch, look_.stretchColorAmount),
    };
}

Color PixelColorer::at(int x, const Row& row) const {
    const int y = row.y;
    if (y < 0 || static_cast<std::size_t>(y) >= frame_.size()) return Color::transparent();
    const std::string_view glyphs = frame_[static_cast<std::size_t>(y)];
    if (x < 0 || static_cast<std::size_t>(x) >= glyphs.size()) return Color::transparent();
    const char glyph = glyphs[static_cast<std::size_t>(x)];

    switch (look_.currentState.kind()) {
        case PetState::Case::dragging:
            // Fixed pupils, whatever lies under them.
            if (inPupil(uprightPupils, PupilOffset{}, x, y)) return Color::black();
            break;
        case PetState::Case::petting:
            // The caret test must come first: its cells lie on eye blocks, which the next test
            // turns into fur.
            if (isCaretPixel(x, y)) return pink_;
            if (glyph == '3' && isEyeRow(y)) return fur_;
            break;
        case PetState::Case::stretching:
        case PetState::Case::stretchReminder:
            if (isCaretPixel(x, y)) return Color::black();
            if (glyph == '3' && isEyeRow(y)) return row.stretchOutline;
            break;
        case PetState::Case::looking:
        case PetState::Case::typing:
        case PetState::Case::idle:
        case PetState::Case::waterReminder:
            // Pupils only where the eye block is, so one pushed to an edge is cut down.
            if (glyph == '3' && inPupil(look_.isHiding ? peekPupils : uprightPupils, pupilOffset_, x, y)) {
                return Color::black();
            }
            break;
    }

    switch (glyph) {
        case '1': return row.tintedFur;
        case '5': return row.tintedPink;
        case '3': return Color::white();
        case 'k': return Color::grey(0.5);
        case 'b': return Color::grey(0.8);
        case 'l': return Color::grey(1.0);
        default: return Color::transparent();
    }
}

}  // namespace whiskora
