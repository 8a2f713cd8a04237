#pragma once

#include <memory>

#include <QImage>
#include <QPainter>

#include "presentation/ViewScene.h"
#include "shell/view/ScenePainter.h"

namespace whiskora {

// The picture the panel shows, in device pixels, and the scene it shows. Painting a new scene
// into it reuses the image and its painter, so that a frame allocates nothing.
class PanelPicture {
public:
    // Whether `scene` at `ratio` device pixels a point would look different from the picture.
    bool differs(const ViewScene& scene, qreal ratio) const;
    // Paints `scene` into a picture of `size` points at `ratio`.
    void paint(const ViewScene& scene, QSize size, qreal ratio);

    const QImage& image() const { return image_; }

private:
    ScenePainter painter_;
    ViewScene shown_;
    QImage image_;
    std::unique_ptr<QPainter> painting_;  // open on image_ from its first paint on
};

}  // namespace whiskora
