#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRegion>

namespace whiskora {

// A region in device pixels as the logical pixels that cover it, `ratio` device pixels a point.
QRegion logicalRegion(const QRegion& device, qreal ratio);

// Which pixels of the latest picture were drawn, kept to tell when that changes: the window's
// shape follows the drawn pixels, not every picture.
class DrawnPixels {
public:
    // Takes the pixels of `picture` (32 bits a pixel) with an opacity of at least `minimumAlpha`;
    // whether they differ from those taken last.
    bool take(const QImage& picture, int minimumAlpha);
    // The pixels taken last, as a region in the picture's own pixels.
    QRegion region() const;

private:
    bool isDrawn(int x, int y) const;
    // The runs of drawn pixels in row `y`, as [left, right) pairs, into `runs`.
    void drawnRuns(int y, std::vector<int>& runs) const;

    std::vector<std::uint64_t> bits_;
    QSize size_;
    int minimumAlpha_ = 0;
};

}  // namespace whiskora
