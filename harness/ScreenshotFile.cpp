#include "harness/ScreenshotFile.h"

#include <QImage>
#include <QString>

namespace whiskora::testing {

bool savePng(const Screenshot& shot, const std::string& path) {
    QImage image(shot.width(), shot.height(), QImage::Format_RGB32);
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const Rgb& pixel = shot.at(x, y);
            image.setPixel(x, y, qRgb(pixel.red, pixel.green, pixel.blue));
        }
    }
    return !image.isNull() && image.save(QString::fromStdString(path), "PNG");
}

}  // namespace whiskora::testing
