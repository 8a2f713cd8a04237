#include "packaging/icon/CatIcon.h"

#include <algorithm>
#include <cmath>

#include "sprite/SpriteImage.h"

namespace whiskora {

namespace {

// The cells the cat covers, transparent ones around it left out.
struct CellBox {
    int left = gridSize;
    int top = gridSize;
    int right = -1;
    int bottom = -1;

    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

CellBox boxOf(const SpriteImage& image) {
    CellBox box;
    for (int y = 0; y < gridSize; ++y) {
        for (int x = 0; x < gridSize; ++x) {
            if (image[y * gridSize + x].opacity <= 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// The cells of one block averaged, colours weighted by opacity so that transparent cells darken
// nothing; cells outside the cat's box count as transparent.
IconPixel blockAverage(const SpriteImage& image, const CellBox& box, int left, int top, int cells) {
    double red = 0, green = 0, blue = 0, opacity = 0;
    for (int y = top; y < std::min(top + cells, box.bottom + 1); ++y) {
        for (int x = left; x < std::min(left + cells, box.right + 1); ++x) {
            const Color& cell = image[y * gridSize + x];
            red += cell.red * cell.opacity;
            green += cell.green * cell.opacity;
            blue += cell.blue * cell.opacity;
            opacity += cell.opacity;
        }
    }
    if (opacity <= 0) return {};
    return {channel(red / opacity), channel(green / opacity), channel(blue / opacity),
            channel(opacity / (cells * cells))};
}

}  // namespace

std::vector<IconPixel> catIcon(int size) {
    std::vector<IconPixel> pixels(static_cast<std::size_t>(size) * size);
    const SpriteImage image = spriteImage(SpriteLook{});
    const CellBox box = boxOf(image);
    const int extent = std::max(box.width(), box.height());
    if (size <= 0 || extent <= 0) return pixels;

    const int pixelsPerCell = std::max(1, size / extent);
    const int cellsPerPixel = (extent + size - 1) / size;
    const int catWidth = (box.width() + cellsPerPixel - 1) / cellsPerPixel * pixelsPerCell;
    const int catHeight = (box.height() + cellsPerPixel - 1) / cellsPerPixel * pixelsPerCell;
    const int offsetX = (size - catWidth) / 2;
    const int offsetY = (size - catHeight) / 2;
    for (int y = 0; y < catHeight; ++y) {
        for (int x = 0; x < catWidth; ++x) {
            const int cellX = box.left + x / pixelsPerCell * cellsPerPixel;
            const int cellY = box.top + y / pixelsPerCell * cellsPerPixel;
            pixels[static_cast<std::size_t>(offsetY + y) * size + offsetX + x] =
                blockAverage(image, box, cellX, cellY, cellsPerPixel);
        }
    }
    return pixels;
}

}  // namespace whiskora
