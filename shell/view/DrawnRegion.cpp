#include "shell/view/DrawnRegion.h"

#include <cmath>
#include <utility>

namespace whiskora {

namespace {

// The runs of drawn pixels in one row, as [left, right) pairs, into `runs`.
void drawnRuns(const QRgb* row, int width, int minimumAlpha, std::vector<int>& runs) {
    runs.clear();
    for (int x = 0; x < width;) {
        if (qAlpha(row[x]) < minimumAlpha) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < width && qAlpha(row[x]) >= minimumAlpha) ++x;
        runs.push_back(left);
        runs.push_back(x);
    }
}

}  // namespace

QRegion drawnRegion(const QImage& picture, int minimumAlpha) {
    // Premultiplying keeps the opacity as it is.
    const QImage argb = picture.format() == QImage::Format_ARGB32_Premultiplied ? picture
                                                                                 : picture.convertToFormat(QImage::Format_ARGB32);
    // Rows with the same runs make one band of taller rectangles, as QRegion keeps them.
    std::vector<QRect> rectangles;
    std::vector<int> runs;
    std::vector<int> bandRuns;
    std::size_t bandStart = 0;
    const int width = argb.width();
    const int height = argb.height();
    for (int y = 0; y < height; ++y) {
        drawnRuns(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), width, minimumAlpha, runs);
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

}  // namespace whiskora
