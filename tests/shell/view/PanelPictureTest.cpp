#include <gtest/gtest.h>

#include "presentation/ViewLayout.h"
#include "shell/view/PanelPicture.h"

namespace whiskora {
namespace {

// The device pixels of sprite cell (x, y) at `ratio`.
QRect cellPixels(int x, int y, int ratio) {
    const QRect cell = qRectF(view_layout::cellRect(x, y)).toRect();
    return {cell.topLeft() * ratio, cell.size() * ratio};
}

void setCell(ViewScene& scene, int x, int y, Color colour) { scene.cells[y * gridSize + x] = colour; }

TEST(PanelPicture, TellsWhichPixelsEachPaintChanged) {
    const QSize panel = qRectF(view_layout::panel).size().toSize();
    for (const int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        PanelPicture picture;
        ViewScene scene;
        EXPECT_EQ(picture.paint(scene, panel, ratio), QRect(QPoint(0, 0), panel * ratio));
        EXPECT_TRUE(picture.paint(scene, panel, ratio).isEmpty());

        setCell(scene, 3, 5, Color::black());
        EXPECT_EQ(picture.paint(scene, panel, ratio), cellPixels(3, 5, ratio));
        EXPECT_EQ(picture.image().pixel(cellPixels(3, 5, ratio).center()), qRgba(0, 0, 0, 255));

        // The cell goes back and another comes, far from it: one rectangle holds both.
        setCell(scene, 3, 5, Color::transparent());
        setCell(scene, 20, 29, Color::white());
        EXPECT_EQ(picture.paint(scene, panel, ratio), cellPixels(3, 5, ratio) | cellPixels(20, 29, ratio));
        EXPECT_EQ(qAlpha(picture.image().pixel(cellPixels(3, 5, ratio).center())), 0);

        // A change of density changes every pixel.
        const int other = 3 - ratio;
        EXPECT_EQ(picture.paint(scene, panel, other), QRect(QPoint(0, 0), panel * other));
    }
}

}  // namespace
}  // namespace whiskora
