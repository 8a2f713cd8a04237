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

TEST(DrawnRegion, HoldsExactlyThePixelsOpaqueEnough) {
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

}  // namespace
}  // namespace whiskora
