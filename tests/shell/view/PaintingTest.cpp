/*
 * Renders the pet view into images and checks single pixels or pixel counts for the cat's cells,
 * the bubble and badge above it, and the animations. Many tests drive a ViewFixture: they set
 * state on its machine, advance its time and take a picture. Others fill a ViewScene by hand and
 * ask ScenePainter for the strip's layout or paint with it. Some do both, using the layout to find
 * where to look in the picture, so the scene's texts must then repeat the machine's. At normal
 * size the view is 120 × 160 points: a 40-point strip above 30 × 30 cells of 4 points, which puts
 * cell (10, 12) at (40, 88).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "tests/shell/view/ViewFixture.h"

#include "engine/PurrMessageText.h"
#include "presentation/PanelSize.h"
#include "presentation/ViewLayout.h"
#include "shell/view/ScenePainter.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"
#include <QPainter>

namespace whiskora {
namespace {

// The fur at heat 0 with no stretch tint. The animation tests below start from this colour, and
// their halfway colours are computed from it.
const QColor coldFur(38, 38, 38);
const QColor white(255, 255, 255);
const QColor black(0, 0, 0);
const QColor transparent(0, 0, 0, 0);

struct CellCase {
    int x;
    int y;
    QColor colour;
};

// Samples one pixel in the middle of each cell, so it shows which colour a cell has but not
// whether its edges are crisp; tests that care about edges count whole blocks instead. A mismatch
// is reported and the remaining cells are still checked.
void expectCells(const QImage& image, std::initializer_list<CellCase> cells) {
    for (const auto& c : cells) {
        const QRgb pixel = image.pixel(cellCentre(c.x, c.y));
        EXPECT_TRUE(near(pixel, c.colour)) << "cell (" << c.x << ", " << c.y << ") is " << std::hex << pixel;
    }
}

// Compares red with the other channels and accepts any alpha above 0, so a heart that has almost
// faded out still counts. A test that finds no such pixel therefore shows that the heart is really
// gone.
bool isReddish(QRgb pixel) {
    return qAlpha(pixel) > 0 && qRed(pixel) > qGreen(pixel) + 40 && qRed(pixel) > qBlue(pixel) + 40;
}

TEST(Painting, SeatedCatShowsColdFurWhiteOutlineAndPupilsOnAnEmptyStrip) {
    ViewFixture f;
    const QImage image = f.picture();
    expectCells(image, {
        {10, 12, coldFur}, {1, 8, coldFur}, {10, 8, coldFur},
        {3, 12, white}, {7, 7, white}, {16, 7, white}, {7, 9, white},
        {8, 8, black}, {9, 8, black}, {8, 9, black}, {9, 9, black},
        {17, 8, black}, {18, 8, black}, {17, 9, black}, {18, 9, black},
        {0, 0, transparent}, {29, 29, transparent}, {0, 15, transparent},
    });
    // The fixture starts with neither bubble nor badge, so no pixel of the strip may be touched.
    EXPECT_EQ(countPixels(image, strip, isDrawn), 0);
    // Cells are crisp: every pixel of a fur cell has the fur colour.
    EXPECT_EQ(countPixels(image, QRect(40, 88, 4, 4), [](QRgb p) { return near(p, coldFur); }), 16);
}

TEST(Painting, CellsStayCrispOnADoubleDensityScreen) {
    ViewFixture f;
    QImage image(240, 320, QImage::Format_ARGB32);
    // With a ratio of 2, the 240 × 320 pixels stand for the view's 120 × 160 points, so each
    // 4-point cell covers 8 × 8 pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out the window background, so pixels that the view does
    // not paint keep the transparent fill.
    f.view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Outline cell (3, 12) next to fur cell (4, 12): 8 × 8 device pixels each, no blended seam.
    const QRect outline(3 * 8, (40 + 12 * 4) * 2, 8, 8);
    // Cell (4, 12) starts at x 4 × 8 = 32 and y (40 + 48) × 2 = 176, directly right of the outline
    // cell. A blended seam would change the edge column of one of the two blocks and bring its
    // count below 64.
    const QRect fur(4 * 8, (40 + 12 * 4) * 2, 8, 8);
    EXPECT_EQ(countPixels(image, outline, [](QRgb p) { return near(p, white, 0); }), 64);
    EXPECT_EQ(countPixels(image, fur, [](QRgb p) { return near(p, coldFur, 1); }), 64);
}

// Runs the same checks at four cat sizes and two densities. The bubble's painted extent is
// measured from pixels at normal size and compared with the one at huge, so normal has to come
// before huge in the list.
TEST(Painting, AtEverySizeEachCellIsACrispBlockAndTheBubbleScalesWithTheCat) {
    struct Size {
        CatSize size;
        int cell;  // points a cell
    };
    std::optional<QRect> normalBubble;
    for (const Size& s : {Size{CatSize::small, 3}, Size{CatSize::normal, 4}, Size{CatSize::large, 6}, Size{CatSize::huge, 8}}) {
        ViewFixture f;
        f.machine->setPurrMessage("mew");
        f.machine->setShowPurrMessage(true);
        f.machine->setCatSize(s.size);
        QSize room;
        // Registered after the size under test is set, so room records what the view asks for when
        // the size goes back to normal at the end of the loop.
        f.view.onResized([&](QSize size) { room = size; });
        // The view is 30 cells wide and 40 high, 10 of those rows being the strip: 90 × 120 points
        // for small, 240 × 320 for huge.
        EXPECT_EQ(f.view.size(), QSize(30 * s.cell, 40 * s.cell)) << catSizeName(s.size);
        for (int ratio : {1, 2}) {
            QImage image(f.view.size() * ratio, QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            f.view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // Outline cell (3, 12) beside fur cell (4, 12), each a block of its colour.
            const int cell = s.cell * ratio;
            // The strip counts as 10 rows of cells, so row 12 of the cat is row 22 of the picture:
            // at normal size and ratio 1 it starts at 22 × 4 = 88.
            const int top = (10 + 12) * cell;
            EXPECT_EQ(countPixels(image, QRect(3 * cell, top, cell, cell), [](QRgb p) { return near(p, white, 0); }), cell * cell)
                << catSizeName(s.size) << " at " << ratio;
            EXPECT_EQ(countPixels(image, QRect(4 * cell, top, cell, cell), [](QRgb p) { return near(p, coldFur, 1); }), cell * cell)
                << catSizeName(s.size) << " at " << ratio;
            // Nothing of the cat leaks beside the block: the cell left of the outline is empty.
            EXPECT_EQ(countPixels(image, QRect(2 * cell, top, cell, cell), isDrawn), 0);
            // The bubble is measured at ratio 1 only, where a pixel is a point, so the sizes
            // compared below are in the same unit.
            if (ratio == 2) continue;
            QRect bubble;
            for (int y = 0; y < 10 * cell; ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // Grows the rectangle by each drawn pixel, starting from an empty one, until
                    // it encloses everything painted in the strip.
                    if (isDrawn(image.pixel(x, y))) bubble |= QRect(x, y, 1, 1);
                }
            }
            if (s.size == CatSize::normal) normalBubble = bubble;
            if (normalBubble && s.size == CatSize::huge) {
                // Huge has 8 points a cell against normal's 4, hence the factor 2. The tolerance
                // of a few pixels allows for soft edges that fall differently on the pixel grid.
                EXPECT_NEAR(bubble.height(), 2 * normalBubble->height(), 2);
                EXPECT_NEAR(bubble.width(), 2 * normalBubble->width(), 3);
            }
        }
        // Back to Normal, the view asks for the room of today's panel.
        f.machine->setCatSize(CatSize::normal);
        // The normal run is left out because its size does not change here, so there is no new
        // room to expect.
        if (s.size != CatSize::normal) {
            EXPECT_EQ(room, QSize(120, 160));
        }
    }
}

// Message and pomodoro are both switched on before hiding, so the empty strip shows that hiding
// suppresses them and not that there was nothing to show.
TEST(Painting, HiddenCatPeeksWithItsEyesOnTheSideAndNoBubbleOrBadge) {
    ViewFixture f;
    f.machine->setPurrMessage("Hi");
    f.machine->setShowPurrMessage(true);
    f.machine->startPomodoro();
    f.drain();
    f.machine->hide();
    const QImage image = f.picture();
    expectCells(image, {
        {14, 9, black}, {15, 10, black}, {14, 16, black}, {15, 17, black},
        {16, 9, white}, {16, 10, white}, {15, 5, coldFur},
        {8, 8, transparent}, {25, 8, transparent},
    });
    EXPECT_EQ(countPixels(image, strip, isDrawn), 0);
}

// In each row, show, pomodoro and hiding are the state to set up, while bubble and badge are what
// must then be seen. An empty message gives no bubble even when show is true, and hiding wins over
// both.
TEST(Painting, BubbleAndBadgeFollowTheTableOfWhatShows) {
    const struct {
        const char* name;
        const char* message;
        bool show;
        bool pomodoro;
        bool hiding;
        bool bubble;
        bool badge;
    } cases[] = {
        {"nothing", "Hi", false, false, false, false, false},
        {"bubble", "Hi", true, false, false, true, false},
        {"empty message", "", true, false, false, false, false},
        {"badge", "Hi", false, true, false, false, true},
        {"both", "Hi", true, true, false, true, true},
        {"both while hidden", "Hi", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        f.machine->setPurrMessage(c.message);
        f.machine->setShowPurrMessage(c.show);
        if (c.pomodoro) f.machine->startPomodoro();
        f.drain();
        if (c.hiding) f.machine->hide();
        const QImage image = f.picture();
        const int drawn = countPixels(image, strip, isDrawn);
        // Red tells the badge from the bubble: the badge's time is red, while this message is
        // plain text in black.
        const int red = countPixels(image, strip, isRed);
        EXPECT_EQ(drawn > 0, c.bubble || c.badge) << c.name;
        EXPECT_EQ(red > 0, c.badge) << c.name;
        if (c.badge && !c.bubble) {
            // A badge alone rests on the cat area with empty room above it.
            EXPECT_EQ(countPixels(image, QRect(0, 0, 120, 10), isDrawn), 0) << c.name;
        }
        if (c.bubble || c.badge) {
            // The lowest box rests on the cat area: its border's outer half is the strip's last row.
            EXPECT_GT(qAlpha(image.pixel(60, 39)), 100) << c.name;
            EXPECT_EQ(qAlpha(image.pixel(60, 40)), 0) << c.name;
        }
    }
}

TEST(Painting, BubbleAndBadgeSitSideBySideTwoPointsApartOnTheCatAreaAndTheBadgeReadsTheTime) {
    ViewFixture f;
    f.machine->setPurrMessage("Hello");
    f.machine->setShowPurrMessage(true);
    f.machine->startPomodoro();
    f.drain();

    // Repeats by hand the texts the machine was given, so that the layout computed here describes
    // the picture taken below. If one text changes, the other has to follow.
    ViewScene scene;
    scene.bubbleText = "Hello";
    scene.badgeText = "25:00";
    const StripLayout layout = ScenePainter().stripLayout(scene);
    // Stops the test if either box is absent, since both optionals are dereferenced from here on.
    ASSERT_TRUE(layout.bubble && layout.badge);
    EXPECT_DOUBLE_EQ(layout.badge->bottom(), 39);
    EXPECT_DOUBLE_EQ(layout.bubble->bottom(), 39);
    EXPECT_DOUBLE_EQ(layout.badge->left(), layout.bubble->right() + 2);
    // Left edge plus right edge equals the view's width only when the pair is centred: with the
    // bubble starting at 20, the badge has to end at 100.
    EXPECT_DOUBLE_EQ(layout.bubble->left() + layout.badge->right(), 120);

    // The painted borders lie where the layout says: outer halves of the 1-point strokes are dark.
    const QImage image = f.picture();
    // A 1-point stroke lies half on each side of the box's edge. For a left edge at 10 it runs
    // from 9.5 to 10.5, so pixel 9 is half covered and gets an alpha of about 128. A right edge at
    // 50 half covers pixel 50 in the same way.
    const auto borderLeft = [&](const QRectF& box) { return image.pixel(static_cast<int>(box.left()) - 1, 30); };
    const auto borderRight = [&](const QRectF& box) { return image.pixel(static_cast<int>(box.right()), 30); };
    for (QRgb border : {borderLeft(*layout.bubble), borderRight(*layout.bubble), borderLeft(*layout.badge),
                        borderRight(*layout.badge)}) {
        // The alpha window around 128 accepts a half-covered pixel only. A border shifted by half
        // a point would cover the pixel fully or not at all and fall outside it.
        EXPECT_TRUE(qAlpha(border) > 100 && qAlpha(border) < 160 && qRed(border) < 40) << std::hex << border;
    }
    // Red time in the badge, black text in the bubble.
    EXPECT_GT(countPixels(image, layout.badge->toRect(), isRed), 20);
    EXPECT_EQ(countPixels(image, layout.bubble->toRect(), isRed), 0);
    // Moving 3 points inwards keeps the dark border out of the count, so what remains has to be
    // the text.
    EXPECT_GT(countPixels(image, layout.bubble->adjusted(3, 3, -3, -3).toRect(),
                          [](QRgb p) { return qAlpha(p) > 200 && qRed(p) < 60; }),
              10);
}

TEST(Painting, LongBubbleTextWrapsWithinTheViewWidth) {
    ViewScene oneLine;
    oneLine.bubbleText = "Hi";
    ViewScene wrapped;
    wrapped.bubbleText = "A message that cannot fit";
    ScenePainter painter;
    const QRectF shortBox = *painter.stripLayout(oneLine).bubble;
    const QRectF longBox = *painter.stripLayout(wrapped).bubble;
    EXPECT_LE(longBox.width(), 120);
    EXPECT_GE(longBox.left(), 0);
    // A box is its lines of text plus 6 points of padding. If one line made a box 20 high, the
    // text would take 14 and two lines would need at least 2 × 14 + 6 = 34.
    EXPECT_GE(longBox.height(), 2 * (shortBox.height() - 6) + 6);
}

// Near-opaque and dark. Looking at the red channel is enough to keep the badge's red time out of
// the count.
bool isText(QRgb pixel) { return qAlpha(pixel) > 200 && qRed(pixel) < 60; }

// The longest messages beside a running pomodoro, at every cat size: each character drawn, the time
// drawn, and nothing of either box on the cat area.
TEST(Painting, TheLongestMessageReadsWholeBesideTheTimeAndOffTheCatAtEverySize) {
    // Wide letters, ordinary words and emoji each strain the wrapping differently. The flag in the
    // last message is two code points that show as one character.
    const char* messages[] = {
        "WWWWWWWWWWWWWWWWWWWW",
        "Purring loudly here!",
        "Purring loudly \xF0\x9F\x90\xBE up!",
        "WWWWWWWWWWWWWWWWWW\xF0\x9F\x98\xBA\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",
    };
    for (const char* message : messages) {
        // The message has to come back unchanged; if it were shortened on its way to the view, the
        // scene built here and the picture would hold different texts.
        ASSERT_EQ(purrMessageText(std::string(message)), message) << "twenty characters at most";
        ViewScene scene;
        scene.bubbleText = message;
        // The bubble's box without a badge, kept because the bubble may have another place and
        // shape once the badge stands beside it. It is used below to count the text in the picture
        // without the badge.
        const QRectF alone = *ScenePainter().stripLayout(scene).bubble;
        scene.badgeText = "25:00";
        const StripLayout beside = ScenePainter().stripLayout(scene);
        ASSERT_TRUE(beside.bubble && beside.badge);
        EXPECT_TRUE(beside.bubbleWhole) << message;
        for (const CatSize size : {CatSize::small, CatSize::normal, CatSize::large, CatSize::huge}) {
            ViewFixture f;
            f.machine->setCatSize(size);
            f.machine->setPurrMessage(message);
            f.machine->setShowPurrMessage(true);
            // Three pictures come from one fixture in this order: bubble alone, bubble with badge,
            // and neither. The last is the reference for the cat area, which has to match pixel
            // for pixel, so nothing but the strip's contents may change between them.
            const QImage withoutBadge = f.picture();
            f.machine->startPomodoro();
            f.drain();
            const QImage withBadge = f.picture();
            f.machine->setShowPurrMessage(false);
            f.machine->stopPomodoro();
            f.drain();
            const QImage catAlone = f.picture();

            // Layouts are in points of the normal size, whereas the pictures have the size under
            // test. At huge, with 8 points a cell instead of 4, a layout x of 10 lies at 20 in the
            // picture.
            const QTransform scaled = QTransform::fromScale(catScale(size), catScale(size));
            const QRect cat = scaled.mapRect(qRectF(view_layout::catArea)).toRect();
            EXPECT_TRUE(withBadge.copy(cat) == catAlone.copy(cat)) << message << " spills at " << catSizeName(size);
            EXPECT_TRUE(withoutBadge.copy(cat) == catAlone.copy(cat)) << message << " spills at " << catSizeName(size);
            EXPECT_GT(countPixels(withBadge, scaled.mapRect(*beside.badge).toRect(), isRed), 20) << catSizeName(size);
            // As much text as the bubble shows alone, give or take where the glyphs meet the pixels.
            const auto textIn = [&](const QImage& image, const QRectF& box) {
                return countPixels(image, scaled.mapRect(box.adjusted(3, 3, -3, -3)).toRect(), isText);
            };
            EXPECT_GT(textIn(withBadge, *beside.bubble), 0.95 * textIn(withoutBadge, alone))
                << message << " at " << catSizeName(size);
            // HasFailure stays true for the rest of the test, so after a first failure each later
            // round writes over the same file.
            if (HasFailure()) withBadge.save("/tmp/bubble-beside-badge.png");
        }
    }
}

// Twenty emoji are too wide for two lines beside the time: the last line ends in an ellipsis
// rather than the bubble running off the top of the view. Alone they still read whole.
TEST(Painting, TwentyEmojiBesideTheTimeKeepToTheStripWithAnEllipsis) {
    std::string emoji;
    for (int i = 0; i < 20; ++i) emoji += "\xF0\x9F\x98\xBA";
    ViewScene scene;
    scene.bubbleText = emoji;
    ScenePainter painter;
    StripLayout layout = painter.stripLayout(scene);
    // The same text has to fit whole without the badge; this shows that the cut further down comes
    // from sharing the width and not from the message itself.
    EXPECT_TRUE(layout.bubbleWhole);
    scene.badgeText = "25:00";
    layout = painter.stripLayout(scene);
    ASSERT_TRUE(layout.bubble);
    EXPECT_FALSE(layout.bubbleWhole);
    // Half a point is kept for the outer half of the border: a box at 0.5 has its stroke start at
    // 0. The right limit of 119.5 does the same for the view's edge at 120.
    EXPECT_GE(layout.bubble->top(), 0.5);
    EXPECT_LE(layout.bubble->bottom(), 39);
    EXPECT_LE(layout.badge->right(), 119.5);
}

// Black, white and grey have nearly equal channels, so a wide spread between the highest and
// lowest marks a colour glyph. A black emoji from a text font has a spread near 0 and does not
// count.
bool isColourful(QRgb pixel) {
    const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    return qAlpha(pixel) > 200 && high - low > 60;
}

// Each emoji follows a letter, so that both kinds of glyph share one line. The letter has to stay
// dark text while the emoji comes out in colour.
TEST(Painting, EveryEmojiInTheBubbleIsDrawnInColour) {
    const char* emoji[] = {
        "\xF0\x9F\x98\xBA",                  // cat face, which a text font also has in black
        "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",  // the flag of Japan
        "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",  // thumbs up with a skin tone
    };
    for (const char* text : emoji) {
        ViewFixture f;
        f.machine->setPurrMessage(std::string("A") + text);
        f.machine->setShowPurrMessage(true);
        f.drain();
        ViewScene scene;
        scene.bubbleText = std::string("A") + text;
        const QRectF bubble = *ScenePainter().stripLayout(scene).bubble;
        const QImage image = f.picture();
        // The letter's half in the text font, the emoji's half in colour.
        const QRectF inner = bubble.adjusted(6, 3, -6, -3);
        // The emoji is wider than the letter, so the box inside the padding is split one third to
        // two thirds: 30 points would give 10 to the letter and 20 to the emoji.
        const QRectF letter(inner.left(), inner.top(), inner.width() / 3, inner.height());
        const QRectF picture(inner.left() + inner.width() / 3, inner.top(), inner.width() * 2 / 3, inner.height());
        EXPECT_GT(countPixels(image, picture.toRect(), isColourful), 6) << text;
        EXPECT_GT(countPixels(image, letter.toRect(), [](QRgb p) { return qAlpha(p) > 200 && qRed(p) < 60; }), 6)
            << text;
        if (HasFailure()) image.save("/tmp/emoji-in-bubble.png");
    }
}

// Wrapping never leaves an emoji alone on a line: the paw of the stretch reminder goes down with
// the word before it.
TEST(Painting, AnEmojiWrapsWithTheWordBeforeIt) {
    ViewScene scene;
    scene.bubbleText = "Time to stretch! \xF0\x9F\x90\xBE";
    ScenePainter painter;
    const QRectF bubble = *painter.stripLayout(scene).bubble;
    // Painted by ScenePainter directly at scale 1, without a view, so positions from the layout
    // are pixel positions in this image.
    QImage image(120, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&image);
        painter.paint(p, scene);
    }
    // Two lines: on the lower one, letters and then the paw.
    const QRectF inner = bubble.adjusted(6, 3, -6, -3);
    // With two lines of text, the half below the box's centre is the lower line.
    const QRect lastLine = QRectF(inner.left(), inner.center().y(), inner.width(), inner.height() / 2).toRect();
    // One past the right edge means that no paw was found. The loop walks from the left and stops
    // at the first column with a colourful pixel, because pawLeft then no longer lies beyond the
    // edge.
    int pawLeft = lastLine.right() + 1;
    for (int x = lastLine.left(); x <= lastLine.right() && pawLeft > lastLine.right(); ++x) {
        if (countPixels(image, QRect(x, lastLine.top(), 1, lastLine.height()), isColourful) > 0) pawLeft = x;
    }
    ASSERT_LE(pawLeft, lastLine.right()) << "no paw on the last line";
    // Counts dark pixels strictly left of the paw. If the line starts at 30 and the paw at 70,
    // columns 30 to 69 are searched; a paw alone on its line would leave them empty.
    EXPECT_GT(countPixels(image, QRect(lastLine.left(), lastLine.top(), pawLeft - lastLine.left(), lastLine.height()),
                          [](QRgb p) { return qAlpha(p) > 200 && qRed(p) < 60; }),
              20)
        << "the paw is alone on its line";
    if (HasFailure()) image.save("/tmp/paw-in-bubble.png");
}

// Looks at one fur cell before, halfway through and after each animation. Halfway, a colour is the
// mean of its ends: for heat, red is (38 + 250) / 2 = 144 and blue (38 + 85) / 2 = 61.5, rounded
// to 62; for the stretch tint, green is (38 + 202) / 2 = 120.
TEST(Painting, FurColoursPassFromOldToNewAlongTheirCurves) {
    const struct {
        const char* name;
        std::function<void(PetStateMachine&)> change;
        // Half the animation's duration. It is advanced twice, so it has to change together with
        // the duration given in the case.
        Seconds halfway;
        QColor between;  // fur cell (10, 12) halfway through
        QColor after;
    } cases[] = {
        // Heat 0 to 1 linearly over 0.2 s: heat 0.5 halfway.
        {"heat", [](PetStateMachine& m) { TestWorld::put(m.typingHeat, 1.0, Animation{AnimationCurve::linear, 0.2}); }, 0.1,
         QColor(144, 40, 62), QColor(250, 42, 85)},
        // Stretch tint of row 12 is (1, 0.793, 0); the symmetric ease-in-out is at 0.5 halfway.
        {"stretch tint", [](PetStateMachine& m) { TestWorld::put(m.stretchColorAmount, 1.0, Animation{AnimationCurve::easeInOut, 0.3}); }, 0.15,
         QColor(147, 120, 19), QColor(255, 202, 0)},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        c.change(*f.machine);
        // No time has passed since the change, so the old colour must still show; a jump straight
        // to the target would fail here.
        EXPECT_TRUE(near(f.picture().pixel(cellCentre(10, 12)), coldFur)) << c.name << " starts from the old colour";
        f.advance(c.halfway);
        EXPECT_TRUE(near(f.picture().pixel(cellCentre(10, 12)), c.between)) << c.name << std::hex << " " << f.picture().pixel(cellCentre(10, 12));
        f.advance(c.halfway);
        EXPECT_TRUE(near(f.picture().pixel(cellCentre(10, 12)), c.after)) << c.name;
    }
}

// Follows a blip of 0.5 s forwards and back again. The cat area spans y 40 to 160, so cat and
// beams close in on y 100. Column 0 holds no pixel of the cat, which makes anything drawn there a
// beam.
TEST(Painting, BlipSquashesTheCatBetweenBeamsThatMeetInTheMiddle) {
    ViewFixture f;
    const auto isBeamWhite = [](QRgb p) { return qAlpha(p) == 255 && qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255; };
    const auto isFur = [](QRgb p) { return near(p, coldFur); };

    f.machine->setBlipping(true);
    QImage image = f.picture();
    expectCells(image, {{10, 12, coldFur}});
    EXPECT_EQ(countPixels(image, QRect(0, 40, 1, 120), isDrawn), 0) << "no beams yet";

    // Halfway along the symmetric curve: half opacity, beams 30 points in, cat half as tall.
    f.advance(0.25);
    image = f.picture();
    EXPECT_EQ(qAlpha(image.pixel(0, 41)), 0);
    // One row in each beam, mirrored about the middle: the pixel centres 71.5 and 128.5 both lie
    // 28.5 points from 100.
    for (int y : {71, 128}) {
        const QRgb beam = image.pixel(0, y);
        EXPECT_TRUE(qAlpha(beam) > 100 && qAlpha(beam) < 230) << y << " " << std::hex << beam;
    }
    // Cell (5, 26) spans y 144 to 148. Squashed to half height about 100, it spans 122 to 124, so
    // white has to show there and its former place has to be empty.
    EXPECT_TRUE(near(image.pixel(cellCentre(5, 26).x(), 100 + (cellCentre(5, 26).y() - 100) / 2), white));
    EXPECT_EQ(qAlpha(image.pixel(cellCentre(5, 26))), 0);

    f.advance(0.25);
    image = f.picture();
    EXPECT_EQ(countPixels(image, catArea, isFur), 0) << "the sprite has no height";
    // The beams now meet as one opaque band of six rows, 97 to 102, three on either side of the
    // middle.
    EXPECT_EQ(countPixels(image, QRect(0, 97, 120, 6), isBeamWhite), 120 * 6);
    // Two rows above the band only its glow remains, which is cyan: green and blue are both well
    // above red.
    const QRgb glow = image.pixel(60, 95);
    EXPECT_TRUE(qAlpha(glow) > 0 && qGreen(glow) > qRed(glow) + 50 && qBlue(glow) > qRed(glow) + 50) << std::hex << glow;

    f.machine->setBlipping(false);
    f.advance(0.5);
    image = f.picture();
    expectCells(image, {{10, 12, coldFur}, {5, 26, white}});
    EXPECT_EQ(countPixels(image, QRect(0, 40, 1, 120), isDrawn), 0) << "beams gone";
}

TEST(Painting, SteamFadesInBehindTheHeadOnTheFlipAndKeepsRisingWhileHot) {
    ViewFixture f;
    const Animation heatChange{AnimationCurve::linear, 0.2};
    // Line 3 (centred, 10 high, starting after 0.2 s) stands over a transparent cell by the ears.
    const QPoint lineThreeAtRest(58, 51);
    const QPoint lineThreeHalfRisen(58, 40);
    // An alpha of 204 is 0.8 of 255, the full strength of the steam; half of it, 102, is expected
    // halfway through the fade.
    const QColor restingSteam(255, 255, 255, 204);

    f.put(f.machine->typingHeat, 0.95, heatChange);
    f.advance(0.1);
    EXPECT_TRUE(near(f.picture().pixel(lineThreeAtRest), QColor(255, 255, 255, 102), 3)) << "halfway through the fade";
    f.advance(0.1);
    EXPECT_TRUE(near(f.picture().pixel(lineThreeAtRest), restingSteam, 3));

    // Heat changing above the threshold does not start the lines afresh.
    f.advance(0.3);
    // Comes 0.5 s after the first change, when the line has been rising for 0.3 s. At the check
    // 0.15 s later a continuing line is half risen and half faded, whereas a restarted one would
    // still be waiting out its 0.2 s delay at the rest position.
    f.put(f.machine->typingHeat, 0.97, heatChange);
    f.advance(0.15);
    QImage image = f.picture();
    EXPECT_EQ(qAlpha(image.pixel(lineThreeAtRest)), 0);
    EXPECT_TRUE(near(image.pixel(lineThreeHalfRisen), QColor(255, 255, 255, 102), 3));

    f.put(f.machine->typingHeat, 0.5, heatChange);
    f.advance(0.2);
    // The region is the strip plus the top row of cells, where rising steam would show above the
    // head.
    EXPECT_EQ(countPixels(f.picture(), QRect(0, 0, 120, 44), isDrawn), 0);
}

TEST(Painting, HeartsRiseFromAboveTheCatAndFadeOut) {
    ViewFixture f;
    // Queued random values are used in this order: first the sideways start, then the drift. With
    // the middle at x 60, an offset of -10 puts the heart at x 50.
    f.random.pushDouble(-10);  // start 10 points left of the middle
    f.random.pushDouble(0);    // no drift
    TestWorld::transition(*f.machine, PetState::petting(), true);
    TestWorld::transition(*f.machine, PetState::idle(), true);

    QImage image = f.picture();
    EXPECT_TRUE(isRed(image.pixel(50, 68))) << "the heart's middle, 32 points above the cat's";
    EXPECT_FALSE(isReddish(image.pixel(43, 61))) << "the heart's empty corner";

    f.advance(0.75);
    image = f.picture();
    EXPECT_FALSE(isReddish(image.pixel(50, 68)));
    // After 0.75 s the heart has left its first spot and is found higher up in the same columns.
    // Its exact height is left open, as the region is 20 points each way.
    EXPECT_GT(countPixels(image, QRect(40, 40, 20, 20), isReddish), 0);

    f.advance(0.75);
    // At 1.5 s in all, the heart has to be gone from the whole view, not just from its path.
    EXPECT_EQ(countPixels(f.picture(), wholeView, isReddish), 0);
}

// Cells written straight into the picture are the pixels QPainter fills for them, which it still
// does where anything is clipped: at every cat size, screen density and squash of a blip.
TEST(Painting, CellsWrittenStraightAreThePixelsThePainterFills) {
    ViewScene scene;
    SpriteLook hot;
    hot.currentState = PetState::typing(0.7);
    hot.typingHeat = 0.7;
    fillSpriteImage(hot, scene.cells);
    ScenePainter painter;
    const QSize panel = qRectF(view_layout::panel).size().toSize();
    // The combinations include cells that do not fill whole pixels: 4 points at scale 0.75 and
    // ratio 1.5 make 4.5 pixels. There the rounding of the two ways of drawing could differ.
    for (const double ratio : {1.0, 1.5, 2.0}) {
        for (const double scale : {0.75, 1.0, 1.5, 2.0}) {
            for (const double squash : {1.0, 0.63, 0.2}) {
                scene.spriteScaleY = squash;
                QImage straight((QSizeF(panel) * scale * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                straight.setDevicePixelRatio(ratio);
                straight.fill(Qt::transparent);
                // Copied before anything is painted, so both images start with the same size,
                // format, pixel ratio and transparent fill.
                QImage filled = straight.copy();
                {
                    QPainter p(&straight);
                    p.scale(scale, scale);
                    painter.paint(p, scene);
                }
                {
                    QPainter p(&filled);
                    // The clip is far larger than the image and cuts nothing off; its presence
                    // alone makes the painter fill the cells through QPainter. Without it both
                    // images would be drawn the same way and the comparison would show nothing.
                    p.setClipRect(QRect(-1000, -1000, 10000, 10000));
                    p.scale(scale, scale);
                    painter.paint(p, scene);
                }
                // Equality is exact, with no tolerance, so a single differing pixel fails the
                // combination.
                EXPECT_TRUE(straight == filled) << "ratio " << ratio << ", scale " << scale << ", squash " << squash;
            }
        }
    }
}

}  // namespace
}  // namespace whiskora
