/*
 * Keeps two images and paints each new scene into the one not shown, then compares both to learn
 * which rectangle changed before switching over. differs() checks a scene against what the last
 * paint() recorded, so a caller can skip painting an equal one. The painters stay open on their
 * images between frames.
 */
#include "shell/view/PanelPicture.h"

#include <algorithm>
#include <cstring>

#include <QTransform>

namespace whiskora {

namespace {

// The smallest rectangle holding every pixel in which two images of one size differ.
QRect changedBetween(const QImage& before, const QImage& after) {
    const int width = after.width();
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(QRgb);
    int top = after.height();
    int bottom = -1;
    int left = width;
    int right = -1;
    for (int y = 0; y < after.height(); ++y) {
        const auto* old = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::memcmp(old, now, rowBytes) == 0) continue;
        top = std::min(top, y);
        bottom = y;
        // The row is known to differ somewhere, so both scans stop inside it without a bounds
        // check.
        int first = 0;
        while (old[first] == now[first]) ++first;
        int last = width - 1;
        while (old[last] == now[last]) --last;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

bool PanelPicture::differs(const ViewScene& scene, qreal ratio, qreal scale) const {
    return image().isNull() || image().devicePixelRatio() != ratio || scale != scale_ || scene != scene_;
}

QRect PanelPicture::paint(const ViewScene& scene, QSize size, qreal ratio, qreal scale) {
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    const int next = 1 - shown_;
    bool resized = false;
    for (int i : {0, 1}) {
        if (images_[i].size() == pixels && images_[i].devicePixelRatio() == ratio) continue;
        // The painter must end before the image under it is replaced.
        painting_[i].reset();
        images_[i] = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        images_[i].setDevicePixelRatio(ratio);
        images_[i].fill(Qt::transparent);
        painting_[i] = std::make_unique<QPainter>(&images_[i]);
        resized = true;
    }
    scene_ = scene;
    scale_ = scale;
    QPainter& painting = *painting_[next];
    painting.setCompositionMode(QPainter::CompositionMode_Source);
    // Source mode writes the transparency over the older picture; SourceOver would leave that
    // picture standing. The fill is in unscaled points, so the transform has to be reset after
    // each paint.
    painting.fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    painting.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painting.setTransform(QTransform::fromScale(scale, scale));
    painter_.paint(painting, scene_);
    painting.resetTransform();
    // Fresh images hold no earlier picture to compare with, so everything counts as changed.
    const QRect changed = resized ? images_[next].rect() : changedBetween(images_[shown_], images_[next]);
    shown_ = next;
    return changed;
}

}  // namespace whiskora
