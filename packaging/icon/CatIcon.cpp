/*
 * Scales the sprite's grid of cells to a square icon without blending colours. The cat's bounding
 * box is measured first and sets the scale: a cell fills a square of pixels, or, in an icon
 * smaller than the cat, a pixel stands for a square block of cells. Either way blockColour() picks
 * the colour of each pixel.
 */
#include "packaging/icon/CatIcon.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sprite/SpriteImage.h"

namespace whiskora {

namespace {

// The cells the cat covers, transparent ones around it left out.
struct CellBox {
    // Starts inside out, so the first covered cell sets all four edges. With no covered cell the
    // width and height are -gridSize, which catIcon() takes as nothing to draw.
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

// Clamped before scaling, so a value outside 0 to 1 cannot wrap round; 0.5 gives 128.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

IconPixel iconPixel(const Color& colour) {
    return {channel(colour.red), channel(colour.green), channel(colour.blue), channel(colour.opacity)};
}

// The commonest colour of one block of cells, so that a small icon holds only the sprite's own
// colours, with no blend between them; on a tie the cat's own colour wins over the clear ground,
// so that its outline holds. Cells outside the cat's box count as clear.
IconPixel blockColour(const SpriteImage& image, const CellBox& box, int left, int top, int cells) {
    // The clear colour goes in first, with a count of 0, so that the search below can skip it by
    // position.
    std::vector<std::pair<Color, int>> counts{{Color::transparent(), 0}};
    for (int y = top; y < top + cells; ++y) {
        for (int x = left; x < left + cells; ++x) {
            // Blocks can reach past the right and bottom edges; testing the box first also keeps
            // the index inside the grid.
            const bool inBox = x <= box.right && y <= box.bottom;
            const Color cell = inBox && image[y * gridSize + x].opacity > 0 ? image[y * gridSize + x] : Color::transparent();
            const auto counted = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == cell; });
            if (counted != counts.end()) {
                ++counted->second;
            } else {
                counts.emplace_back(cell, 1);
            }
        }
    }
    // An all-clear block leaves this range empty, hence the test for end(). Two clear cells and
    // two of one colour give that colour; two clear cells and two of different colours give clear.
    const auto cat = std::max_element(counts.begin() + 1, counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    return iconPixel(cat != counts.end() && cat->second >= counts.front().second ? cat->first : Color::transparent());
}

}  // namespace

std::vector<IconPixel> catIcon(int size) {
    std::vector<IconPixel> pixels(static_cast<std::size_t>(size) * size);
    const SpriteImage image = spriteImage(SpriteLook{});
    const CellBox box = boxOf(image);
    const int extent = std::max(box.width(), box.height());
    if (size <= 0 || extent <= 0) return pixels;

    // At least one of the two scales is 1. For an extent of 20, size 48 gives 2 pixels per cell
    // and 1 cell per pixel; size 16 gives 1 and 2.
    const int pixelsPerCell = std::max(1, size / extent);
    const int cellsPerPixel = (extent + size - 1) / size;
    // Rounded up so that a partial last block still gets its pixel: 19 cells at 2 per pixel make
    // 10.
    const int catWidth = (box.width() + cellsPerPixel - 1) / cellsPerPixel * pixelsPerCell;
    const int catHeight = (box.height() + cellsPerPixel - 1) / cellsPerPixel * pixelsPerCell;
    const int offsetX = (size - catWidth) / 2;
    const int offsetY = (size - catHeight) / 2;
    for (int y = 0; y < catHeight; ++y) {
        for (int x = 0; x < catWidth; ++x) {
            const int cellX = box.left + x / pixelsPerCell * cellsPerPixel;
            const int cellY = box.top + y / pixelsPerCell * cellsPerPixel;
            pixels[static_cast<std::size_t>(offsetY + y) * size + offsetX + x] =
                blockColour(image, box, cellX, cellY, cellsPerPixel);
        }
    }
    return pixels;
}

}  // namespace whiskora
