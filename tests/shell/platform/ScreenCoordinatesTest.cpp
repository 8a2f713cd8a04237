/*
 * Checks the conversion between Qt's coordinates, whose y grows downward, and points, whose y
 * grows upward from the bottom-left corner of the primary screen. The first test is arithmetic
 * alone, on made-up screen layouts, so it covers arrangements the test machine does not have. The
 * second places a real widget, reads it back and compares the result with Qt's own view of the
 * primary screen.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shell/platform/PrimaryScreenAxes.h"
#include "shell/platform/ScreenCoordinates.h"

namespace whiskora::screen {
namespace {

TEST(PrimaryScreenAxes, FlipsPointsAndFramesBothWays) {
    struct Case {
        PrimaryScreenAxes axes;
        Rect qt;
        Rect points;
    };
    // The axes hold the primary screen's left edge and its bottom in Qt's space. A frame's y in
    // points is that bottom minus the frame's Qt bottom: 1080 - (420 + 160) = 500 in the first
    // row.
    const Case cases[] = {
        // 1920 × 1080 primary at Qt's origin: the panel at (500, 500) y-up has its top at Qt y 420.
        {{0, 1080}, {500, 420, 120, 160}, {500, 500, 120, 160}},
        {{0, 1080}, {0, 920, 120, 160}, {0, 0, 120, 160}},
        {{0, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
        // Above the primary screen (a taller secondary) and left of it: negative Qt coordinates.
        {{0, 1080}, {-1280, -200, 1280, 1024}, {-1280, 256, 1280, 1024}},
        // Primary to the right of a secondary, starting lower down in Qt's space.
        {{1280, 1224}, {1280, 144, 1920, 1080}, {0, 0, 1920, 1080}},
        {{1280, 1224}, {0, 0, 1280, 1024}, {-1280, 200, 1280, 1024}},
        {{0, 600}, {10.5, 20.25, 3, 4}, {10.5, 575.75, 3, 4}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.axes.fromQt(c.qt), c.points) << c.qt.x << "," << c.qt.y;
        EXPECT_EQ(c.axes.toQt(c.points), c.qt) << c.points.x << "," << c.points.y;
        // A lone point has no height to subtract, so the Qt top-left corner maps to maxY and not
        // to the frame's y.
        EXPECT_EQ(c.axes.fromQt(c.qt.x, c.qt.y), (Point{c.points.x, c.points.maxY()}))
            << "a frame's Qt top-left is its top-left corner in points";
        EXPECT_EQ(c.axes.toQt(Point{c.points.x, c.points.maxY()}), (Point{c.qt.x, c.qt.y}));
    }
}

TEST(ScreenCoordinates, PlacesAndReadsWindowsAgainstThePrimaryScreen) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const double height = primary->geometry().height();

    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(120, 160);
    setFrameOrigin(window, Point{500, 100});
    // The Qt top is the screen height less the origin's y and the window's height: 100 + 160 =
    // 260.
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(500, static_cast<int>(height) - 260));
    EXPECT_EQ(frameOf(window), (Rect{500, 100, 120, 160}));

    setFrameOrigin(window, Point{-40, -30});
    EXPECT_EQ(frameOf(window), (Rect{-40, -30, 120, 160})) << "off screen is allowed";

    const auto visible = visibleFrameOfScreenOf(window);
    ASSERT_TRUE(visible.has_value());
    EXPECT_EQ(*visible, fromQt(QRectF(primary->availableGeometry())));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the extra 1.
    EXPECT_EQ(visible->minY(), height - primary->availableGeometry().bottom() - 1);
    EXPECT_EQ(toQt(fromQt(QPointF(12, 34))), QPointF(12, 34));
}

}  // namespace
}  // namespace whiskora::screen
