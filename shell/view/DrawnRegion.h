#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QRect>
#include <QRegion>

namespace whiskora {

// A region in device pixels as the logical pixels that cover it, `ratio` device pixels a point.
QRegion logicalRegion(const QRegion& device, qreal ratio);

// Which pixels of the latest picture were drawn, kept to tell when that changes: the window's
// shape follows the drawn pixels, not every picture.
class DrawnPixels {
public:
    // Takes the pixels of `picture` (32 bits a pixel) with an opacity of at least `minimumAlpha`;
    // whether they differ from those taken last. Only the rows that `mayDiffer` touches are read,
    // the others being as last taken, unless the size or the minimum changed.
    bool take(const QImage& picture, int minimumAlpha, const QRect& mayDiffer);
    // The pixels taken last, as a region in the picture's own pixels.
    QRegion region() const;

private:
    const std::uint64_t* row(int y) const { return bits_.data() + static_cast<std::size_t>(y) * wordsPerRow_; }
    // The first pixel of `row` from `x` on that is drawn (or, with `drawn` false, not drawn); the
    // width if there is none.
    int next(const std::uint64_t* row, int x, bool drawn) const;

    // Each row starts a word of its own, 64 pixels to a word; the bits past the width stay clear.
    std::vector<std::uint64_t> bits_;
    int wordsPerRow_ = 0;
    QSize size_;
    int minimumAlpha_ = 0;
};

}  // namespace whiskora
