#include "shell/view/DrawnRegion.h"

#include <cmath>
#include <utility>

namespace whiskora {

QRegion logicalRegion(const QRegion& device, qreal ratio) {
    if (ratio == 1) return device;
    QRegion logical;
    for (const QRect& rect : device) {
        const auto left = static_cast<int>(std::floor(rect.left() / ratio));
        const auto top = static_cast<int>(std::floor(rect.top() / ratio));
        const auto right = static_cast<int>(std::ceil((rect.right() + 1) / ratio));
        const auto bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / ratio));
        logical += QRect(left, top, right - left, bottom - top);
    }
    return logical;
}

bool DrawnPixels::take(const QImage& picture, int minimumAlpha) {
    const std::size_t words = (static_cast<std::size_t>(picture.width()) * picture.height() + 63) / 64;
    bool changed = picture.size() != size_ || minimumAlpha != minimumAlpha_;
    if (changed) {
        bits_.assign(words, 0);
        size_ = picture.size();
        minimumAlpha_ = minimumAlpha;
    }
    // Pixels row after row, 64 to a word.
    std::size_t next = 0;
    std::uint64_t word = 0;
    int bit = 0;
    const auto store = [&] {
        changed = changed || bits_[next] != word;
        bits_[next++] = word;
        word = 0;
        bit = 0;
    };
    const int width = picture.width();
    const int height = picture.height();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) >= minimumAlpha) word |= std::uint64_t{1} << bit;
            if (++bit == 64) store();
        }
    }
    if (bit > 0) store();
    return changed;
}

bool DrawnPixels::isDrawn(int x, int y) const {
    const auto index = static_cast<std::size_t>(y) * static_cast<std::size_t>(size_.width()) + static_cast<std::size_t>(x);
    return (bits_[index / 64] >> (index % 64)) & 1;
}

void DrawnPixels::drawnRuns(int y, std::vector<int>& runs) const {
    runs.clear();
    const int width = size_.width();
    for (int x = 0; x < width;) {
        if (!isDrawn(x, y)) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < width && isDrawn(x, y)) ++x;
        runs.push_back(left);
        runs.push_back(x);
    }
}

QRegion DrawnPixels::region() const {
    // Rows with the same runs make one band of taller rectangles, as QRegion keeps them.
    std::vector<QRect> rectangles;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    std::size_t bandStart = 0;
    for (int y = 0; y < size_.height(); ++y) {
        drawnRuns(y, runs);
        if (y > 0 && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rectangles.size(); ++i) rectangles[i].setBottom(y);
            continue;
        }
        bandStart = rectangles.size();
        for (std::size_t i = 0; i < runs.size(); i += 2) rectangles.emplace_back(runs[i], y, runs[i + 1] - runs[i], 1);
        std::swap(bandRuns, runs);
    }
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

}  // namespace whiskora
