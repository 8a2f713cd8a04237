#include "shell/view/DrawnRegion.h"

#include <vector>

namespace whiskora {

namespace {

// The runs of drawn pixels in one row, as [left, right) pairs.
std::vector<int> drawnRuns(const QRgb* row, int width, int minimumAlpha) {
    std::vector<int> runs;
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
    return runs;
}

}  // namespace

QRegion drawnRegion(const QImage& picture, int minimumAlpha) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Rows with the same runs make one band of taller rectangles, as QRegion keeps them.
    std::vector<QRect> rectangles;
    std::vector<int> bandRuns;
    std::size_t bandStart = 0;
    for (int y = 0; y < argb.height(); ++y) {
        std::vector<int> runs = drawnRuns(reinterpret_cast<const QRgb*>(argb.constScanLine(y)), argb.width(), minimumAlpha);
        if (y > 0 && runs == bandRuns) {
            for (std::size_t i = bandStart; i < rectangles.size(); ++i) rectangles[i].setBottom(y);
            continue;
        }
        bandStart = rectangles.size();
        for (std::size_t i = 0; i < runs.size(); i += 2) rectangles.emplace_back(runs[i], y, runs[i + 1] - runs[i], 1);
        bandRuns = std::move(runs);
    }
    QRegion region;
    region.setRects(rectangles.data(), static_cast<int>(rectangles.size()));
    return region;
}

}  // namespace whiskora
