#include "shell/view/PanelPicture.h"

namespace whiskora {

bool PanelPicture::differs(const ViewScene& scene, qreal ratio) const {
    return image_.isNull() || image_.devicePixelRatio() != ratio || scene != shown_;
}

void PanelPicture::paint(const ViewScene& scene, QSize size, qreal ratio) {
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
        painting_.reset();
        image_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(ratio);
        painting_ = std::make_unique<QPainter>(&image_);
    }
    shown_ = scene;
    painting_->setCompositionMode(QPainter::CompositionMode_Source);
    painting_->fillRect(QRect(QPoint(0, 0), size), Qt::transparent);
    painting_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.paint(*painting_, shown_);
}

}  // namespace whiskora
