#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include "backends/x11/DisplayConnection.h"
#include "shell/platform/WindowPixels.h"
#include "harness/QtOnXvfbTest.h"
#include "harness/Screenshot.h"

namespace whiskora {
namespace {

using testing::Area;
using testing::Rgb;

constexpr QRect frame(100, 80, 40, 30);
constexpr Rgb red{255, 0, 0};
constexpr Rgb green{0, 255, 0};
constexpr Rgb blue{0, 0, 255};

QImage filled(QColor colour) {
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A top-level window that paints the picture it holds, as the panel does.
class PictureWindow final : public QWidget {
public:
    explicit PictureWindow(bool translucent) : QWidget(nullptr, Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint) {
        setAttribute(Qt::WA_TranslucentBackground, translucent);
        setGeometry(frame);
    }
    QImage picture = filled(Qt::red);
    // Gives up its X window and takes a new one.
    void makeAnew() {
        destroy();
        create();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture);
    }
};

// Qt on an Xvfb of its own, without a window manager or compositor; the screen is read back over a
// connection of the test's own.
class WindowPixelsOnXvfb : public testing::QtOnXvfbTest {
protected:
    void SetUp() override {
        QtOnXvfbTest::SetUp();
        screen = DisplayConnection::open(server->displayName().c_str());
        ASSERT_NE(screen.get(), nullptr);
    }

    // The pixel at (x, y) of the window, read from the screen.
    Rgb shown(int x, int y) const {
        const auto shot = testing::grabScreen(screen.get(), Area{frame.x() + x, frame.y() + y, 1, 1});
        return shot ? shot->at(0, 0) : Rgb{-1, -1, -1};
    }

    bool showsWhole(const Rgb& colour) const {
        const auto shot = testing::grabScreen(screen.get(), Area{frame.x(), frame.y(), frame.width(), frame.height()});
        if (!shot) return false;
        for (const Rgb& pixel : shot->pixels()) {
            if (!(pixel == colour)) return false;
        }
        return true;
    }

    void showRed(PictureWindow& window) {
        window.show();
        ASSERT_TRUE(waitUntil([&] { return window.windowHandle()->isExposed() && showsWhole(red); }));
    }

    DisplayConnection screen;
};

TEST_F(WindowPixelsOnXvfb, PutsTheRowsOfTheGivenPixelsAtTheGivenOriginAndNothingElse) {
    PictureWindow window(true);
    showRed(window);
    WindowPixels* pixels = WindowPixels::of(window);
    ASSERT_NE(pixels, nullptr);

    // Left half green, right half blue; a band across the middle goes, whole rows of it.
    QImage picture = filled(Qt::green);
    QPainter(&picture).fillRect(QRect(20, 0, 20, 30), Qt::blue);
    ASSERT_TRUE(pixels->put(picture, QRegion(10, 5, 20, 10), QPoint(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return shown(29, 14) == blue; })) << shown(29, 14).red << "," << shown(29, 14).green << "," << shown(29, 14).blue;
    for (const int row : {5, 14}) {
        EXPECT_EQ(shown(0, row), green) << row;
        EXPECT_EQ(shown(19, row), green) << row;
        EXPECT_EQ(shown(20, row), blue) << row;
        EXPECT_EQ(shown(39, row), blue) << row;
    }
    for (const QPoint outside : {QPoint(10, 4), QPoint(10, 15), QPoint(39, 29)}) {
        EXPECT_EQ(shown(outside.x(), outside.y()), red) << outside.x() << "," << outside.y();
    }

    // Two bands with rows between them: those rows stay as they were.
    window.picture = filled(Qt::red);
    ASSERT_TRUE(pixels->put(window.picture, QRegion(0, 0, 40, 30), QPoint(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return shown(0, 5) == red; }));
    ASSERT_TRUE(pixels->put(picture, QRegion(5, 2, 3, 2) + QRegion(30, 20, 3, 3), QPoint(0, 0)));
    ASSERT_TRUE(waitUntil([&] { return shown(39, 22) == blue; }));
    EXPECT_EQ(shown(0, 2), green);
    EXPECT_EQ(shown(0, 3), green);
    EXPECT_EQ(shown(0, 20), green);
    for (const int row : {1, 4, 19, 23}) EXPECT_EQ(shown(0, row), red) << row;

    // The picture's top-left corner at (30, 20) of the window; what lies past the picture is not put.
    pixels->put(picture, QRegion(0, 0, 50, 50), QPoint(30, 20));
    ASSERT_TRUE(waitUntil([&] { return shown(30, 20) == green; }));
    EXPECT_EQ(shown(39, 29), green);
    EXPECT_EQ(shown(29, 25), red);
}

// What was put never reached Qt's store: what the X server exposes is painted anew, not answered
// from that store. A window shaped smaller and then whole again has its regained pixels exposed.
TEST_F(WindowPixelsOnXvfb, AnExposedWindowShowsItsPaintNotQtsOlderStore) {
    PictureWindow window(true);
    showRed(window);
    WindowPixels* pixels = WindowPixels::of(window);
    ASSERT_NE(pixels, nullptr);
    const auto id = static_cast<Window>(window.winId());
    XRectangle corner{0, 0, 5, 5};
    XShapeCombineRectangles(screen.get(), id, ShapeBounding, 0, 0, &corner, 1, ShapeSet, Unsorted);
    XSync(screen.get(), False);
    window.picture = filled(Qt::blue);
    pixels->put(window.picture, QRegion(frame.translated(-frame.topLeft())), QPoint(0, 0));
    ASSERT_TRUE(waitUntil([&] { return shown(0, 0) == blue; }));

    XShapeCombineMask(screen.get(), id, ShapeBounding, 0, 0, None, ShapeSet);
    XSync(screen.get(), False);
    EXPECT_TRUE(waitUntil([&] { return showsWhole(blue); }))
        << "shows " << shown(20, 20).red << "," << shown(20, 20).green << "," << shown(20, 20).blue;
}

// A window made anew is another X window: nothing is put on the old one, and the caller is told.
TEST_F(WindowPixelsOnXvfb, PutsNothingOnceTheWindowIsMadeAnew) {
    PictureWindow window(true);
    showRed(window);
    WindowPixels* pixels = WindowPixels::of(window);
    ASSERT_NE(pixels, nullptr);
    const WId first = window.winId();
    window.makeAnew();
    window.show();
    ASSERT_NE(window.winId(), first);
    EXPECT_FALSE(pixels->put(filled(Qt::blue), QRegion(0, 0, 10, 10), QPoint(0, 0)));
}

TEST_F(WindowPixelsOnXvfb, NoneForAWindowWithoutAnAlphaChannel) {
    PictureWindow window(false);
    showRed(window);
    EXPECT_EQ(WindowPixels::of(window), nullptr);
}

}  // namespace
}  // namespace whiskora
