#pragma once

#include <array>
#include <memory>

#include <QImage>
#include <QPainter>
#include <QRect>

#include "presentation/ViewScene.h"
#include "shell/view/ScenePainter.h"

namespace whiskora {

// The picture the panel shows, in device pixels, and the scene it shows. A new scene is painted
// beside the picture shown and compared with it, so that only the pixels that changed need to
// reach the screen; the two images and their painters are reused, and a frame allocates nothing.
class PanelPicture {
public:
    // Whether `scene` at `ratio` device pixels a point, drawn `scale` times its Normal size, would
    // look different from the picture.
    bool differs(const ViewScene& scene, qreal ratio, qreal scale = 1) const;
    // Paints `scene` `scale` times its Normal size into a picture of `size` points at `ratio`, which
    // becomes the one shown; the device pixels that changed (all of them after a change of size or
    // ratio), or an empty rectangle.
    QRect paint(const ViewScene& scene, QSize size, qreal ratio, qreal scale = 1);

    const QImage& image() const { return images_[shown_]; }

private:
    ScenePainter painter_;
    ViewScene scene_;
    qreal scale_ = 1;
    std::array<QImage, 2> images_;
    std::array<std::unique_ptr<QPainter>, 2> painting_;  // open on each image from its first paint on
    int shown_ = 0;
};

}  // namespace whiskora
