/*
 * Packs which pixels of a picture are opaque enough into one bit each, and turns those bits into a
 * region when asked. take() refreshes the bits and reports a change, so a caller can leave the
 * region alone until there is one; region() reads what the last take() left and is empty before
 * the first. Its device pixels can then be widened to whole logical ones by logicalRegion().
 */
#include "shell/view/DrawnRegion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace whiskora {

QRegion logicalRegion(const QRegion& device, qreal ratio) {
    if (ratio == 1) return device;
    QRegion logical;
    for (const QRect& rect : device) {
        // Edges round outwards so that no device pixel is lost. QRect's right and bottom are
        // inclusive, hence the + 1 below: at ratio 1.5, pixels 1 to 3 give floor(0.67) = 0 and
        // ceil(2.67) = 3, three logical pixels.
        const auto left = static_cast<int>(std::floor(rect.left() / ratio));
        const auto top = static_cast<int>(std::floor(rect.top() / ratio));
        const auto right = static_cast<int>(std::ceil((rect.right() + 1) / ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / ratio));
        logical += QRect(left, top, right - left, bottom - top);
    }
    return logical;
}

bool DrawnPixels::take(const QImage& picture, int minimumAlpha, const QRect& mayDiffer) {
    const int width = picture.width();
    const int height = picture.height();
    QRect rows = mayDiffer & picture.rect();
    bool changed = picture.size() != size_ || minimumAlpha != minimumAlpha_;
    // Old bits mean nothing under another size or minimum, so every row is read again.
    if (changed) {
        wordsPerRow_ = (width + 63) / 64;
        bits_.assign(static_cast<std::size_t>(wordsPerRow_) * static_cast<std::size_t>(height), 0);
        size_ = picture.size();
        minimumAlpha_ = minimumAlpha;
        rows = picture.rect();
    }
    // The opacity is a pixel's top byte.
    const QRgb threshold = static_cast<QRgb>(minimumAlpha) << 24;
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::uint64_t* words = bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_;
        // A cell is several rows high: a row like the one above it has its bits.
        if (y > rows.top() && std::memcmp(pixels, picture.constScanLine(y - 1), rowBytes) == 0) {
            const std::uint64_t* above = words - wordsPerRow_;
            changed = changed || !std::equal(above, above + wordsPerRow_, words);
            std::copy_n(above, wordsPerRow_, words);
            continue;
        }
        for (int w = 0; w < wordsPerRow_; ++w) {
            const int begin = w * 64;
            const int end = std::min(width, begin + 64);
            std::uint64_t word = 0;
            for (int x = begin; x < end; ++x) word |= std::uint64_t{pixels[x] >= threshold} << (x - begin);
            changed = changed || words[w] != word;
            words[w] = word;
        }
    }
    return changed;
}

int DrawnPixels::next(const std::uint64_t* row, int x, bool drawn) const {
    const int width = size_.width();
    while (x < width) {
        const int w = x / 64;
        const std::uint64_t word = (drawn ? row[w] : ~row[w]) >> (x % 64);
        // The shift put pixel x at bit 0, so the trailing zeros are the distance to the match.
        // Inverted, the spare bits past the width read as set, and min() keeps them out.
        if (word != 0) return std::min(width, x + std::countr_zero(word));
        x = (w + 1) * 64;
    }
    return width;
}

QRegion DrawnPixels::region() const {
    // Rows with the same pixels drawn make one band of taller rectangles, as QRegion keeps them.
    std::vector<QRect> rectangles;
    std::size_t bandStart = 0;
    for (int y = 0; y < size_.height(); ++y) {
        if (y > 0 && std::equal(row(y), row(y) + wordsPerRow_, row(y - 1))) {
            for (std::size_t i = bandStart; i < rectangles.size(); ++i) rectangles[i].setBottom(y);
            continue;
        }
        // A blank row leaves its band empty, so equal rows below it have nothing to stretch.
        bandStart = rectangles.size();
        for (int left = next(row(y), 0, true); left < size_.width();) {
            const int right = next(row(y), left, false);
            rectangles.emplace_back(left, y, right - left, 1);
            left = next(row(y), right, true);
        }
    }
    QRegion region;
    // setRects() relies on the order the loop yields: bands from top to bottom, and in each band
    // rectangles from left to right with gaps between.
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

}  // namespace whiskora
