/*
 * Pins down the colour of single cells for many mixes of state, heat, tint and hiding. Most tests
 * build a SpriteLook with lookOf, set heat or tint fields by hand, and ask colorFor about chosen
 * cells or the whole grid; others call the colour helpers directly. glyphAt reads the drawn
 * character under a cell, which ties an expectation to the frame the look selects. Colours are
 * compared with ==, so expected literals carry their last digits.
 */
#include "sprite/PixelColoring.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>

#include "sprite/FrameSelection.h"
#include "sprite/Frames.h"
#include "tests/sprite/SpriteLooks.h"

namespace whiskora {
namespace {

using Cells = std::set<std::pair<int, int>>;

// Used for failure messages only. std::to_string rounds to six decimals, so two channels that
// differ just in their last bits print alike.
std::string describe(const Color& c) {
    return "(" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " + std::to_string(c.blue) + ", " +
           std::to_string(c.opacity) + ")";
}

using testing::lookOf;

// The cells of the whole grid that come out in `color`.
Cells cellsColored(const SpriteLook& look, const Color& color) {
    Cells cells;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (colorFor(look, x, y) == color) cells.insert({x, y});
        }
    }
    return cells;
}

// x and y must lie in 0 to 29, because the casts and indexing do no range check. A hiding look
// reads from the peek frame.
char glyphAt(const SpriteLook& look, int x, int y) {
    return frameNamed(selectFrame(look))[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

const Color coldFur{0.15, 0.15, 0.15, 1};
const Color hotFur{0.98, 0.165, 0.333, 1};
// Two small peaks, one per eye of the seated cat: the tip sits on row 7 and the two ends on row 8,
// as y grows downwards.
const Cells carets{{7, 8}, {8, 7}, {9, 8}, {16, 8}, {17, 7}, {18, 8}};

TEST(PixelColoring, BlackCellsArePupilsCutToTheirEyeBlocks) {
    struct Case {
        const char* name;
        SpriteLook look;
        Cells black;
    };
    // A pupil is a two by two square moved by the gaze offset and then cut to its three by three
    // eye block. Looking down right moves the left pupil from columns and rows 8 to 9 to 9 to 10,
    // and since the block ends at 9 only (9, 9) stays black. Looking up left still fits, so all
    // four cells remain.
    const Cells centred{{8, 8}, {9, 8}, {8, 9}, {9, 9}, {17, 8}, {18, 8}, {17, 9}, {18, 9}};
    const Cells peeking{{14, 9}, {15, 9}, {14, 10}, {15, 10}, {14, 16}, {15, 16}, {14, 17}, {15, 17}};
    const Case cases[] = {
        {"idle", lookOf(PetState::idle()), centred},
        {"looking centre", lookOf(PetState::looking(Direction::center)), centred},
        {"water reminder", lookOf(PetState::waterReminder()), centred},
        {"looking down right", lookOf(PetState::looking(Direction::downRight)), {{9, 9}, {18, 9}}},
        {"looking up left",
         lookOf(PetState::looking(Direction::upLeft)),
         {{7, 7}, {8, 7}, {7, 8}, {8, 8}, {16, 7}, {17, 7}, {16, 8}, {17, 8}}},
        {"looking up", lookOf(PetState::looking(Direction::up)),
         {{8, 7}, {9, 7}, {8, 8}, {9, 8}, {17, 7}, {18, 7}, {17, 8}, {18, 8}}},
        {"looking right", lookOf(PetState::looking(Direction::right)), {{9, 8}, {9, 9}, {18, 8}, {18, 9}}},
        {"looking down left", lookOf(PetState::looking(Direction::downLeft)),
         {{7, 9}, {8, 9}, {16, 9}, {17, 9}}},
        {"typing", lookOf(PetState::typing(0.5)), {{8, 9}, {9, 9}, {17, 9}, {18, 9}}},
        {"dragging", lookOf(PetState::dragging()), centred},
        {"petting", lookOf(PetState::petting()), {}},
        {"stretching", lookOf(PetState::stretching()), carets},
        {"stretch reminder", lookOf(PetState::stretchReminder()), carets},
        {"hiding idle", lookOf(PetState::idle(), true), peeking},
        {"hiding typing", lookOf(PetState::typing(1.0), true),
         {{14, 10}, {15, 10}, {14, 11}, {15, 11}, {14, 17}, {15, 17}, {14, 18}, {15, 18}}},
        {"hiding looking left", lookOf(PetState::looking(Direction::left), true),
         {{14, 9}, {14, 10}, {14, 16}, {14, 17}}},
        {"hiding looking up right", lookOf(PetState::looking(Direction::upRight), true),
         {{15, 9}, {16, 9}, {15, 16}, {16, 16}}},
        // Held and stretching pupils go by position alone, also over the peek's empty cells.
        {"hiding dragging", lookOf(PetState::dragging(), true), centred},
        {"hiding stretching", lookOf(PetState::stretching(), true), carets},
    };
    for (const Case& c : cases) {
        // Comparing whole sets catches stray black cells anywhere in the grid as well as missing
        // ones.
        EXPECT_EQ(cellsColored(c.look, Color::black()), c.black) << c.name;
    }
}

TEST(PixelColoring, ColdCatIsDarkGreyFurInsideAWhiteOutline) {
    const SpriteLook look = lookOf(PetState::idle());
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            const Color color = colorFor(look, x, y);
            switch (glyphAt(look, x, y)) {
                case '1': EXPECT_EQ(color, coldFur) << x << ", " << y; break;
                case '3':
                    // Pupils are drawn over cells whose glyph is also 3, so black is let through
                    // here; the pupil test above checks where it may appear.
                    if (color != Color::black()) {
                        EXPECT_EQ(color, Color::white()) << x << ", " << y;
                    }
                    break;
                default: EXPECT_EQ(color, Color::transparent()) << x << ", " << y;
            }
        }
    }
}

TEST(PixelColoring, FurAndPinkFollowTheHeatUnclamped) {
    // Each channel is one rounded multiplication then one rounded addition; a fused
    // multiply-add gives different last bits at 0.35, 0.8 and 0.9.
    struct Case {
        double heat;
        Color fur;
        Color pink;
    };
    // Each channel runs in a straight line and is not capped at 0 or 1: fur red is 0.15 + 0.83 *
    // heat, which gives 0.897 at 0.9 and about 1.81 at 2. Pink falls as fur heats up, reaching
    // dark grey at 1, where rounding leaves 0.15000000000000002 and not coldFur's 0.15.
    const Case cases[] = {
        {0.0, coldFur, {1.0, 0.4, 0.6, 1}},
        {0.35, {0.4405, 0.15525, 0.21405000000000002, 1}, {0.7025, 0.3125, 0.4425, 1}},
        {0.8, {0.8140000000000001, 0.162, 0.2964, 1}, {0.31999999999999995, 0.2, 0.24, 1}},
        {0.9, {0.897, 0.1635, 0.3147, 1}, {0.235, 0.17500000000000002, 0.195, 1}},
        {1.0, hotFur, {0.15000000000000002, 0.15000000000000002, 0.15000000000000002, 1}},
        {2.0, {1.8099999999999998, 0.18000000000000002, 0.516, 1}, {-0.7, -0.09999999999999998, -0.29999999999999993, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heat);
        EXPECT_EQ(getFurColor(c.heat), c.fur) << describe(getFurColor(c.heat));
        EXPECT_EQ(getPinkPartColor(c.heat), c.pink) << describe(getPinkPartColor(c.heat));
        // Every fur pixel of a typing cat, on every row.
        SpriteLook look = lookOf(PetState::typing(c.heat));
        // lookOf does not fill typingHeat, so the heat inside the typing state has to be matched
        // by hand.
        look.typingHeat = c.heat;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 30; ++x) {
                if (glyphAt(look, x, y) == '1') {
                    ASSERT_EQ(colorFor(look, x, y), c.fur) << x << ", " << y;
                }
            }
        }
    }
}

TEST(PixelColoring, PettingClosesTheEyesIntoPinkCarets) {
    SpriteLook look = lookOf(PetState::petting());
    look.typingHeat = 0.5;
    // A full stretch tint makes the untinted check below mean something: row 6 takes the whole
    // tint while the eye rows ignore it.
    look.stretchColorAmount = 1;
    for (const auto& [x, y] : carets) EXPECT_EQ(colorFor(look, x, y), getPinkPartColor(0.5)) << x << ", " << y;
    // Outline and eye blocks of rows 7–9 turn to plain fur, untinted.
    for (int y = 7; y <= 9; ++y) {
        for (int x : {3, 7, 9, 16, 18, 24}) {
            // On row 8 the columns 7, 9, 16 and 18 belong to the carets and are pink, leaving only
            // 3 and 24 to check there.
            if (carets.contains({x, y})) continue;
            EXPECT_EQ(colorFor(look, x, y), getFurColor(0.5)) << x << ", " << y;
        }
    }
    EXPECT_EQ(colorFor(look, 3, 10), Color::white());
    EXPECT_EQ(colorFor(look, 7, 6), getStretchColor(6));  // tinted fur outside the eye rows
    // Hidden, the carets are still drawn at the same spots, over the peek's empty cells.
    look.isHiding = true;
    EXPECT_EQ(glyphAt(look, 8, 7), ' ');
    EXPECT_EQ(colorFor(look, 8, 7), getPinkPartColor(0.5));
    // The fur fill of the eye rows needs a drawn cell beneath it, unlike the carets, so an empty
    // cell of the peek stays clear.
    EXPECT_EQ(colorFor(look, 7, 9), Color::transparent());
}

TEST(PixelColoring, StretchingTintsTheOutlineOfTheEyeRows) {
    struct Case {
        PetState state;
        double amount;
        Color outlineAtRow8;
    };
    // White moved half way to the gradient of row 8. The gradient's green there is 1 - 0.5 * 8 /
    // 29, about 0.862, so the blend gives about 0.931, and blue drops from 1 to 0.5.
    const Color halfway{1.0, 1.0 + (1.0 - 0.5 * 8 / 29.0 - 1.0) * 0.5, 0.5, 1};
    const Case cases[] = {
        {PetState::stretching(), 0, Color::white()},
        {PetState::stretching(), 0.5, halfway},
        {PetState::stretchReminder(), 1, getStretchColor(8)},
        // Outside the stretching states the outline stays white whatever the amount.
        {PetState::idle(), 1, Color::white()},
        {PetState::waterReminder(), 1, Color::white()},
    };
    for (const Case& c : cases) {
        SpriteLook look = lookOf(c.state);
        look.stretchColorAmount = c.amount;
        // The stretch frames' outline runs through (4, 8); the seated cat's through (3, 8).
        const int x = glyphAt(look, 4, 8) == '3' ? 4 : 3;
        EXPECT_EQ(colorFor(look, x, 8), c.outlineAtRow8) << static_cast<int>(c.state.kind()) << " " << c.amount;
        // The stretch frames' own eye blocks (rows 10–12) keep the plain outline colour.
        EXPECT_EQ(colorFor(look, 3, 11), Color::white());
    }
}

TEST(PixelColoring, TintsBlendFurTowardsTheRowsGradient) {
    struct Case {
        double stretch;
        double water;
        int y;
        Color expected;
    };
    const Color furAt05 = getFurColor(0.5);
    // The stretch tint goes on first and water is blended over the result, so with both at 1 only
    // water shows. Swapping the two would break the row with both at 0.5. NaN and negative amounts
    // leave the fur as it was.
    const Case cases[] = {
        {0, 0, 20, furAt05},
        {1, 0, 5, getStretchColor(5)},
        {1, 0, 25, getStretchColor(25)},
        {0, 1, 5, getWaterColor(5)},
        {1, 1, 20, getWaterColor(20)},
        {0.5, 0, 20, blendColor(furAt05, getStretchColor(20), 0.5)},
        {0.5, 0.5, 20, blendColor(blendColor(furAt05, getStretchColor(20), 0.5), getWaterColor(20), 0.5)},
        {std::numeric_limits<double>::quiet_NaN(), -1, 20, furAt05},
    };
    for (const Case& c : cases) {
        SpriteLook look = lookOf(PetState::typing(0.5));
        look.typingHeat = 0.5;
        // The right paw selects the frame whose keyboard starts at column 18, which the fixed
        // keyboard cells below depend on.
        look.lastTypedPaw = PawSide::right;
        look.stretchColorAmount = c.stretch;
        look.waterColorAmount = c.water;
        // Column 5 must be fur on the tested row, or the tint comparison would be looking at
        // another kind of cell.
        ASSERT_EQ(glyphAt(look, 5, c.y), '1');
        EXPECT_EQ(colorFor(look, 5, c.y), c.expected)
            << c.stretch << " " << c.water << " row " << c.y << ": " << describe(colorFor(look, 5, c.y));
        // Keyboard and outline glyphs never take a tint.
        EXPECT_EQ(colorFor(look, 18, 27), Color::grey(0.5));
        EXPECT_EQ(colorFor(look, 19, 27), Color::white());
        EXPECT_EQ(colorFor(look, 20, 26), Color::grey(0.8));
        EXPECT_EQ(colorFor(look, 2, 20), Color::white());
    }
}

TEST(PixelColoring, GradientsRunFromTopToBottomRow) {
    EXPECT_EQ(getStretchColor(0), (Color{1, 1, 0, 1}));
    EXPECT_EQ(getStretchColor(29), (Color{1, 0.5, 0, 1}));
    EXPECT_EQ(getWaterColor(0), (Color{0, 0, 0.5, 1}));
    EXPECT_EQ(getWaterColor(29), (Color{0, 0.5, 1, 1}));
    // The position is y / 29, so row 29 reaches the end colour exactly. Row 10 is about 0.345 of
    // the way, giving green 0.172 and blue 0.672.
    EXPECT_EQ(getWaterColor(10), (Color{0, 0.5 * (10 / 29.0), 0.5 + 0.5 * (10 / 29.0), 1}));
}

TEST(PixelColoring, BlendHonoursItsEnds) {
    const Color translucent{0.2, 0.4, 0.6, 0.3};
    struct Case {
        double amount;
        Color expected;
    };
    // Amounts at or below 0, and NaN, return the first colour; 1 and above return the second
    // whole, including its opacity of 0.3. In between only the colour channels mix: at 0.5 red is
    // 0.175, but opacity comes out as 1 and not 0.65.
    const Case cases[] = {
        {0, coldFur},
        {-3, coldFur},
        {std::numeric_limits<double>::quiet_NaN(), coldFur},
        {1, translucent},
        {7, translucent},
        {0.5, {0.175, 0.275, 0.375, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(blendColor(coldFur, translucent, c.amount), c.expected) << c.amount;
    }
    EXPECT_EQ(blendColor(coldFur, getStretchColor(0), 0.5), (Color{0.575, 0.575, 0.075, 1}));
}

TEST(PixelColoring, PupilOffsetFollowsGazeAndTyping) {
    struct Case {
        PetState state;
        PupilOffset expected;
    };
    // Up is -1 because rows count downwards. Typing looks down at any heat, and states without a
    // gaze give no offset.
    const Case cases[] = {
        {PetState::looking(Direction::up), {0, -1}},        {PetState::looking(Direction::down), {0, 1}},
        {PetState::looking(Direction::left), {-1, 0}},      {PetState::looking(Direction::right), {1, 0}},
        {PetState::looking(Direction::upLeft), {-1, -1}},   {PetState::looking(Direction::upRight), {1, -1}},
        {PetState::looking(Direction::downLeft), {-1, 1}},  {PetState::looking(Direction::downRight), {1, 1}},
        {PetState::looking(Direction::center), {0, 0}},     {PetState::typing(0.0), {0, 1}},
        {PetState::typing(1.0), {0, 1}},                    {PetState::idle(), {0, 0}},
        {PetState::petting(), {0, 0}},                      {PetState::dragging(), {0, 0}},
        {PetState::waterReminder(), {0, 0}},
    };
    for (const Case& c : cases) {
        const PupilOffset offset = getPupilOffset(c.state);
        EXPECT_EQ(offset, c.expected) << static_cast<int>(c.state.kind()) << " -> " << offset.x << ", " << offset.y;
    }
}

TEST(PixelColoring, OutsideTheGridIsTransparentInEveryState) {
    // A row-major index alone would not reject (30, 8): 8 * 30 + 30 is 270, the first cell of row
    // 9. The extreme values would overflow int in such a sum, so the range check has to come
    // before any arithmetic.
    const std::pair<int, int> outside[] = {{-1, 8}, {8, -1}, {30, 8}, {8, 30}, {INT_MIN, INT_MIN}, {INT_MAX, 0}};
    // These states place pupils or carets by position, even over empty cells, so a blank glyph
    // alone cannot be relied on to give transparency.
    for (const SpriteLook& look : {lookOf(PetState::dragging()), lookOf(PetState::petting()),
                                   lookOf(PetState::stretching()), lookOf(PetState::idle(), true)}) {
        for (const auto& [x, y] : outside) {
            EXPECT_EQ(colorFor(look, x, y), Color::transparent()) << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace whiskora
