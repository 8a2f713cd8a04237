/*
 * Holds the built-in poses as glyph rows and hands them out by name. Two private constants, the
 * seated cat and the stretch with its tail to the right, serve as templates: the typing poses and
 * the left tail swing copy one of them and replace a run of rows. The colouring code finds eyes by
 * fixed cell positions, so moving an eye block in a drawing also means moving the pupil and
 * closed-eye tables there. The rows view string literals, which live as long as the program.
 */
#include "sprite/Frames.h"

namespace whiskora {

// Rows are stored exactly as drawn; a space is a transparent pixel.

namespace {

// Poses that differ only from some row down share the rows above it.
template <std::size_t N>
constexpr BuiltInFrame withRowsFrom(BuiltInFrame frame, std::size_t firstRow,
                                    const std::array<std::string_view, N>& rows) {
    // The frame came in by value, so the template it was copied from stays unchanged. std::array's
    // operator[] need not check the index, so firstRow + N must not exceed 30: the typing poses
    // use 23 + 7 = 30, just the full height, and the tail swing 17 + 6 = 23, leaving rows 23 to 29
    // as they were.
    for (std::size_t i = 0; i < N; ++i) frame[firstRow + i] = rows[i];
    return frame;
}

// The eye blocks are columns 7 to 9 and 16 to 18 of rows 7 to 9. The upright pupils, the closed
// eyes and the eye-row test in the colouring code are set to these cells. The typing poses take
// over rows 0 to 22, so a change to the head here shows in them too. A row left out at the end
// would still compile: it becomes an empty view, which is drawn as transparent.
constexpr BuiltInFrame kSeated{{
    "                              ",
    "        333      333          ",
    "       31113    31113         ",
    "      3111113  3111113        ",
    "     311111113311111113       ",
    "    31111111111111111113      ",
    "    31111111111111111113      ",
    "   3111333111111333111113     ",
    " 11311133311111133311111311   ",
    " 11311133311111133311111311   ",
    "   3111111111111111111113     ",
    " 11311111111111111111111311   ",
    "   3111111111111111111113     ",
    "    33111111111111111133      ",
    "      3111111111111113        ",
    "     311111111111111113       ",
    "    31111111111111111113      ",
    "   3111111111111111111113     ",
    "  311111111111111111111113    ",
    "  311111111111111111111113  33",
    "  311111111111111111111113 313",
    "  3111111111111111111111133113",
    "  3111111111111111111111111113",
    "  311111111111111111111111113 ",
    "   3111111111111111111111113  ",
    "    31111111111111111111133   ",
    "     33111133333311111333     ",
    "       3333      33333        ",
    "                              ",
    "                              ",
}};

// The tail stands to the right of the body in rows 17 to 22, and those are the rows the left swing
// replaces. Rows 0 to 16, with the eye blocks in rows 10 to 12, are common to both, so the head
// stays still while the tail swings. The replaced rows hold part of the body too: in row 17 it
// spans columns 6 to 21 here and 8 to 23 in the left swing.
constexpr BuiltInFrame kStretchWagRight{{
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "        333      333          ",
    "       31113    31113         ",
    "      3111113  3111113        ",
    "     311111113311111113       ",
    "    31111111111111111113      ",
    "    31111111111111111113      ",
    "   3111333111111333111113     ",
    "   3111333111111333111113     ",
    "   3111333111111333111113     ",
    "   3111111111111111111113     ",
    "   3111111111111111111113     ",
    "   3111111111111111111113     ",
    "    33111111111111111133      ",
    "      3111111111111113  33    ",
    "     3111111111111111133113   ",
    "    31111111111111111113113   ",
    "   333111111111111111113113   ",
    "  333 33333333333333333333    ",
    "  333                         ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
}};

}  // namespace

// A const at namespace scope is private to its source file unless it was declared extern before.
// Frames.h does that, so its include is what makes these arrays visible to other files.
const BuiltInFrame baseFrame = kSeated;

// From row 23 down the left paw reaches onto a small keyboard.
const BuiltInFrame typeLeftFrame = withRowsFrom(kSeated, 23, std::array<std::string_view, 7>{{
    "  3111111  111111111111111113 ",
    "   31111   11111111111111113  ",
    "    3333   1111111111111133   ",
    "    bbbb   33333311111333     ",
    "  kllllllk       33333        ",
    "  kkkkkkkk                    ",
    "  kkkkkkkk                    ",
}});

// From row 23 down the right paw reaches onto a small keyboard.
const BuiltInFrame typeRightFrame = withRowsFrom(kSeated, 23, std::array<std::string_view, 7>{{
    "  311111111111111  1111111113 ",
    "   31111111111111   11111113  ",
    "    3111111111111   3333333   ",
    "     331111333333   bbbbbbb   ",
    "       3333       klllllllllk ",
    "                  kkkkkkkkkkk ",
    "                  kkkkkkkkkkk ",
}});

// The body is wider than the seated one, but the eye blocks keep the same cells, columns 7 to 9
// and 16 to 18 of rows 7 to 9. The fixed pupils painted while dragging rely on that, as they are
// drawn without looking at the glyph below.
const BuiltInFrame dragFrame{{
    "                              ",
    "       333          333       ",
    "      31113        31113      ",
    "     31111133333333111113     ",
    "    3111111111111111111113    ",
    "   311111111111111111111113   ",
    "  31111111111111111111111113  ",
    "  31111333111111333111111113  ",
    " 3111113331111113331111111113 ",
    " 3111113331111113331111111113 ",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    "311111111111111111111111111113",
    " 3111111111111111111111111113 ",
    " 3111111111111111111111111113 ",
    "  31111111111111111111111113  ",
    "  31111111111111111111111113  ",
    "   311111111111111111111113   ",
    "    3111111111111111111113    ",
    "     33311111111111111133     ",
    "        333333333333333       ",
    "                              ",
    "                              ",
    "                              ",
}};

// selectFrame never returns this pose, so it is reached by its name or directly. Its eye blocks
// start at row 9, one row higher than in the tail-swing poses.
const BuiltInFrame stretchFrame{{
    "                              ",
    "                              ",
    "                              ",
    "        333      333          ",
    "       31113    31113         ",
    "      3111113  3111113        ",
    "     311111113311111113       ",
    "    31111111111111111113      ",
    "    31111111111111111113      ",
    "   3111333111111333111113     ",
    " 11311133311111133311111311   ",
    " 11311133311111133311111311   ",
    "   3111111111111111111113     ",
    " 11311111111111111111111311   ",
    "   3111111111111111111113     ",
    "    33111111111111111133      ",
    "      3111111111111113        ",
    "     311111111111111113       ",
    "    31111111111111111113      ",
    "   333311111111111111113333   ",
    " 333  333311111111113333  333 ",
    " 333     333333333333     333 ",
    "  33                      33  ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
}};

// The head lies on its side, so the eyes are one above the other: columns 14 to 16, in rows 9 to
// 11 and again in rows 16 to 18. That is why the peek needs a pupil table of its own.
const BuiltInFrame peekRightFrame{{
    "                              ",
    "                              ",
    "                              ",
    "               33             ",
    "              3113     11     ",
    "             311113    11     ",
    "            31111113          ",
    "           3111111113         ",
    "          311111111113        ",
    "         31111333111113       ",
    "         31111333111113       ",
    "         31111333111113       ",
    "          31111111111113      ",
    "         311111111111113      ",
    "         311111111111113      ",
    "          31111111111113      ",
    "         31111333111113       ",
    "         31111333111113       ",
    "         31111333111113       ",
    "          311111111113        ",
    "           3111111113         ",
    "            31111113          ",
    "             311113    11     ",
    "              3113     11     ",
    "               33             ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
    "                              ",
}};

// Copied from the private constant, as the left swing is, so neither public array depends on the
// other being initialised first.
const BuiltInFrame stretchWagRightFrame = kStretchWagRight;

// The same stretch with the tail swung to the left (rows 17 to 22).
const BuiltInFrame stretchWagLeftFrame = withRowsFrom(kStretchWagRight, 17, std::array<std::string_view, 6>{{
    "    33  3111111111111113      ",
    "   3113311111111111111113     ",
    "   31131111111111111111113    ",
    "   3113331111111111111111333  ",
    "   3333 333333333333333333 333",
    "                           333",
}});

// Returns a view, not a copy. The arrays behind it have static storage, so a caller may keep the
// view for as long as the program runs.
Frame frameNamed(FrameName name) {
    // With no default case, compilers that check enum switches can report a name added to
    // FrameName but not handled here.
    switch (name) {
        case FrameName::base: return baseFrame;
        case FrameName::typeLeft: return typeLeftFrame;
        case FrameName::typeRight: return typeRightFrame;
        case FrameName::drag: return dragFrame;
        case FrameName::stretch: return stretchFrame;
        case FrameName::peekRight: return peekRightFrame;
        case FrameName::stretchWagRight: return stretchWagRightFrame;
        case FrameName::stretchWagLeft: return stretchWagLeftFrame;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return baseFrame;
}

}  // namespace whiskora
