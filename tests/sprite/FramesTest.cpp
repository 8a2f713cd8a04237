/*
 * Checks the drawn frames as raw glyph grids, before colour comes in. A shared table drives the
 * checks on size and permitted glyphs, while tables of coordinates pin down eye blocks and
 * keyboards. Other tests compare rows between frames, so a redrawn pose that disturbs a shared row
 * fails even if its own shape is valid. The row index is y, counted from the top, and the
 * character index is x.
 */
#include "sprite/Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace whiskora {
namespace {

struct NamedFrame {
    const char* name;
    FrameName frame;
};

// The lookup goes by the enum; the label only feeds the failure trace. A pose left out of this
// list would skip the size and glyph checks.
const std::vector<NamedFrame> allFrames{
    {"base", FrameName::base},
    {"typeLeft", FrameName::typeLeft},
    {"typeRight", FrameName::typeRight},
    {"drag", FrameName::drag},
    {"stretch", FrameName::stretch},
    {"peekRight", FrameName::peekRight},
    {"stretchWagRight", FrameName::stretchWagRight},
    {"stretchWagLeft", FrameName::stretchWagLeft},
};

TEST(Frames, EveryFrameIsThirtyRowsOfThirtyKnownGlyphs) {
    for (const NamedFrame& named : allFrames) {
        SCOPED_TRACE(named.name);
        const Frame frame = frameNamed(named.frame);
        // A wrong row count ends the test at once, while the row checks below carry on, so one run
        // reports each bad row.
        ASSERT_EQ(frame.size(), 30u);
        for (std::size_t y = 0; y < frame.size(); ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(frame[y].size(), 30u);
            EXPECT_EQ(frame[y].find_first_not_of(" 135klb"), std::string_view::npos) << frame[y];
        }
    }
}

TEST(Frames, KeyboardGlyphsAppearOnlyInTheTypingFrames) {
    for (const NamedFrame& named : allFrames) {
        if (named.frame == FrameName::typeLeft || named.frame == FrameName::typeRight) continue;
        SCOPED_TRACE(named.name);
        for (std::string_view row : frameNamed(named.frame)) {
            EXPECT_EQ(row.find_first_of("klb5"), std::string_view::npos) << row;
        }
    }
}

TEST(Frames, EyeBlocksAreSolidThreeByThreeOutlineSquares) {
    struct Eyes {
        FrameName frame;
        int firstX, firstY, secondX, secondY;
    };
    // Each entry gives the top left cell of both eyes, so 7, 7 covers columns 7 to 9 of rows 7 to
    // 9. In peekRight the eyes are stacked, both starting at column 14.
    const Eyes cases[] = {
        {FrameName::base, 7, 7, 16, 7},           {FrameName::typeLeft, 7, 7, 16, 7},
        {FrameName::typeRight, 7, 7, 16, 7},      {FrameName::drag, 7, 7, 16, 7},
        {FrameName::stretch, 7, 9, 16, 9},        {FrameName::peekRight, 14, 9, 14, 16},
        {FrameName::stretchWagRight, 7, 10, 16, 10}, {FrameName::stretchWagLeft, 7, 10, 16, 10},
    };
    for (const Eyes& eyes : cases) {
        const Frame frame = frameNamed(eyes.frame);
        for (auto [left, top] : {std::pair{eyes.firstX, eyes.firstY}, std::pair{eyes.secondX, eyes.secondY}}) {
            for (int y = top; y < top + 3; ++y) {
                for (int x = left; x < left + 3; ++x) {
                    EXPECT_EQ(frame[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], '3')
                        << "frame " << static_cast<int>(eyes.frame) << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

TEST(Frames, PosesShareTheirUnchangedRows) {
    for (std::size_t y = 0; y < 30; ++y) {
        SCOPED_TRACE(y);
        // From row 23 down each row must differ, so a single typing row equal to its base row
        // fails.
        if (y <= 22) {
            EXPECT_EQ(typeLeftFrame[y], baseFrame[y]);
            EXPECT_EQ(typeRightFrame[y], baseFrame[y]);
        } else {
            EXPECT_NE(typeLeftFrame[y], baseFrame[y]);
            EXPECT_NE(typeRightFrame[y], baseFrame[y]);
        }
        // The two wag frames must differ in each of rows 17 to 22 and nowhere else.
        if (y <= 16 || y >= 23) {
            EXPECT_EQ(stretchWagLeftFrame[y], stretchWagRightFrame[y]);
        } else {
            EXPECT_NE(stretchWagLeftFrame[y], stretchWagRightFrame[y]);
        }
    }
}

TEST(Frames, KeyboardsSitUnderTheStrikingPaw) {
    struct Keyboard {
        const BuiltInFrame& frame;
        std::size_t firstKey, lastKey, firstStrip, lastStrip;
    };
    // Both ends are inclusive columns. Row 27 of the right frame has k at 18 and 28 with nine l
    // between them.
    const Keyboard cases[] = {{typeLeftFrame, 2, 9, 4, 7}, {typeRightFrame, 18, 28, 20, 26}};
    for (const Keyboard& keyboard : cases) {
        for (std::size_t y = 23; y < 30; ++y) {
            const std::string_view row = keyboard.frame[y];
            for (std::size_t x = 0; x < row.size(); ++x) {
                if (row[x] == 'k' || row[x] == 'l') {
                    EXPECT_TRUE(x >= keyboard.firstKey && x <= keyboard.lastKey) << x << ", " << y;
                }
                if (row[x] == 'b') {
                    EXPECT_TRUE(x >= keyboard.firstStrip && x <= keyboard.lastStrip) << x << ", " << y;
                }
            }
        }
        // The range checks above would also pass for a narrower keyboard, so the bottom row has to
        // start and end exactly on the outer key columns.
        EXPECT_EQ(keyboard.frame[29].find_first_not_of(' '), keyboard.firstKey);
        EXPECT_EQ(keyboard.frame[29].find_last_not_of(' '), keyboard.lastKey);
    }
}

TEST(Frames, BuiltInFramesAreReadByName) {
    // Comparing addresses shows that the lookup gives a view of the built-in table, not a copy
    // with equal text.
    EXPECT_EQ(frameNamed(FrameName::base).data(), baseFrame.data());
    EXPECT_EQ(frameNamed(FrameName::peekRight).data(), peekRightFrame.data());
    EXPECT_EQ(frameNamed(FrameName::stretchWagLeft).data(), stretchWagLeftFrame.data());
    EXPECT_EQ(pixelSize * gridSize, 120.0);
    // Spot checks against the drawn poses.
    EXPECT_EQ(dragFrame[10], "311111111111111111111111111113");
    EXPECT_EQ(peekRightFrame[4], "              3113     11     ");
    EXPECT_EQ(stretchFrame[20], " 333  333311111111113333  333 ");
    EXPECT_EQ(typeRightFrame[27], "       3333       klllllllllk ");
    EXPECT_EQ(stretchWagLeftFrame[22], "                           333");
}

}  // namespace
}  // namespace whiskora
