#include <gtest/gtest.h>

#include <cstring>

#include "shell/view/DrawnRegion.h"

namespace whiskora {
namespace {

// Opacity per pixel: '.' 0, 'a' 1, 'h' 128, 'f' 255. Runs touch both edges, rows repeat and differ.
QImage pictureOf(std::initializer_list<const char*> rows) {
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    QImage image(width, static_cast<int>(rows.size()), QImage::Format_ARGB32_Premultiplied);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) {
            const int alpha = row[x] == 'a' ? 1 : row[x] == 'h' ? 128 : row[x] == 'f' ? 255 : 0;
            image.setPixel(x, y, qRgba(0, 0, alpha, alpha));
        }
        ++y;
    }
    return image;
}

// The pixels of `picture` with an opacity of at least `minimumAlpha`, as the window's shape takes them.
QRegion drawnRegion(const QImage& picture, int minimumAlpha) {
    DrawnPixels drawn;
    drawn.take(picture, minimumAlpha, picture.rect());
    return drawn.region();
}

TEST(DrawnPixels, RegionHoldsExactlyThePixelsOpaqueEnough) {
    const QImage picture = pictureOf({
        "f..hhf",
        "f..hhf",
        "aaa...",
        "......",
        "ffffff",
        ".hf.a.",
        ".hf.a.",
    });
    for (int minimumAlpha : {1, 128, 255}) {
        const QRegion region = drawnRegion(picture, minimumAlpha);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                EXPECT_EQ(region.contains(QPoint(x, y)), qAlpha(picture.pixel(x, y)) >= minimumAlpha)
                    << "pixel " << x << "," << y << " at " << minimumAlpha;
            }
        }
    }
    EXPECT_TRUE(drawnRegion(pictureOf({"...", "..."}), 1).isEmpty());
}

// The window is reshaped only when the set of drawn pixels changes, not on every new picture.
TEST(DrawnPixels, TellsOnlyWhenTheSetOfDrawnPixelsChanges) {
    const QImage first = pictureOf({"f..h", "..af"});
    const struct {
        const char* name;
        QImage picture;
        int minimumAlpha;
        bool changed;
    } cases[] = {
        {"the same picture", first, 128, false},
        {"other opacities, the same pixels drawn", pictureOf({"h..f", "..af"}), 128, false},
        {"a pixel crossing the threshold", pictureOf({"f..h", "..hf"}), 128, true},
        {"a pixel leaving", pictureOf({"...h", "..af"}), 128, true},
        {"a row drawn like the one above it", pictureOf({"f..h", "f..h"}), 128, true},
        {"another threshold", first, 1, true},
        {"another size", pictureOf({"f..h.", "..af."}), 128, true},
    };
    for (const auto& c : cases) {
        DrawnPixels drawn;
        ASSERT_TRUE(drawn.take(first, 128, first.rect())) << "the first picture is news";
        EXPECT_EQ(drawn.take(c.picture, c.minimumAlpha, c.picture.rect()), c.changed) << c.name;
    }
}

// More than one word of pixels: a change in the last, partly filled word counts too.
TEST(DrawnPixels, SeesAChangeInAnyPixelOfALargePicture) {
    QImage picture(67, 3, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    DrawnPixels drawn;
    drawn.take(picture, 1, picture.rect());
    for (const QPoint pixel : {QPoint(0, 0), QPoint(63, 0), QPoint(64, 0), QPoint(66, 2)}) {
        QImage changed = picture;
        changed.setPixel(pixel, qRgba(0, 0, 0, 255));
        EXPECT_TRUE(drawn.take(changed, 1, changed.rect())) << pixel.x() << "," << pixel.y();
        EXPECT_TRUE(drawn.take(picture, 1, picture.rect()));
    }
}

// Runs that cross from one word of pixels into the next, and end at the right edge.
TEST(DrawnPixels, RegionOfAWidePictureFollowsRunsAcrossWords) {
    QImage picture(130, 3, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QRegion drawnPixels = QRegion(60, 0, 10, 2) + QRegion(0, 1, 1, 1) + QRegion(120, 1, 10, 2) + QRegion(63, 2, 2, 1);
    for (const QRect& rect : drawnPixels) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 255));
        }
    }
    EXPECT_EQ(drawnRegion(picture, 1), drawnPixels);
}

// Only the rows that may differ are read; a new size or minimum reads them all.
TEST(DrawnPixels, ReadsOnlyTheRowsThatMayDiffer) {
    const QImage first = pictureOf({"f...", "....", "...."});
    const QImage later = pictureOf({"....", "..f.", "...."});
    DrawnPixels drawn;
    drawn.take(first, 1, first.rect());
    EXPECT_FALSE(drawn.take(later, 1, QRect(0, 2, 4, 1))) << "neither changed row was read";
    EXPECT_EQ(drawn.region(), QRegion(0, 0, 1, 1));
    EXPECT_TRUE(drawn.take(later, 1, QRect(2, 1, 1, 1)));
    EXPECT_EQ(drawn.region(), QRegion(0, 0, 1, 1) + QRegion(2, 1, 1, 1));
    EXPECT_TRUE(drawn.take(later, 1, QRect(0, 0, 1, 1)));
    EXPECT_EQ(drawn.region(), QRegion(2, 1, 1, 1));
    EXPECT_TRUE(drawn.take(later, 128, QRect()));
    EXPECT_EQ(drawn.region(), QRegion(2, 1, 1, 1)) << "a new minimum reads every row";
}

TEST(LogicalRegion, CoversEveryDevicePixelWithWholePoints) {
    const QRegion device = QRegion(3, 4, 5, 2) + QRegion(10, 10, 2, 2);
    EXPECT_EQ(logicalRegion(device, 1), device);
    EXPECT_EQ(logicalRegion(device, 2), QRegion(1, 2, 3, 1) + QRegion(5, 5, 1, 1));
}

}  // namespace
}  // namespace whiskora
