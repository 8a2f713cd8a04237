#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRegion>

namespace whiskora {

// The pixels of `picture` with an opacity of at least `minimumAlpha` (1 to 255), in the picture's
// own pixels.
QRegion drawnRegion(const QImage& picture, int minimumAlpha);

// A region in device pixels as the logical pixels that cover it, `ratio` device pixels a point.
QRegion logicalRegion(const QRegion& device, qreal ratio);

// Which pixels of the latest picture were drawn, kept to tell when that changes: the window's
// shape follows the drawn pixels, not every picture.
class DrawnPixels {
public:
    // Takes the pixels of `picture` (32 bits a pixel) with an opacity of at least `minimumAlpha`;
    // whether they differ from those taken last.
    bool take(const QImage& picture, int minimumAlpha);

private:
    std::vector<std::uint64_t> bits_;
    QSize size_;
    int minimumAlpha_ = 0;
};

}  // namespace whiskora
