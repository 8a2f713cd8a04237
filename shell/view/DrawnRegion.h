#pragma once

#include <QImage>
#include <QRegion>

namespace whiskora {

// The pixels of `picture` with an opacity of at least `minimumAlpha` (1 to 255), in the picture's
// own pixels.
QRegion drawnRegion(const QImage& picture, int minimumAlpha);

}  // namespace whiskora
