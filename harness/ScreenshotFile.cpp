/*
 * Carries pixels between Screenshot and picture files through QImage, as 32-bit RGB in both
 * directions.
 */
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

std::optional<Screenshot> readPicture(const std::string& path, int left, int top, const Area& area) {
    const QImage picture = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    // cutScreenshot() checks the near edges against 0 only, so those of a picture that starts at
    // (left, top) are checked here.
    if (picture.isNull() || area.x < left || area.y < top) return std::nullopt;
    // The far edges are given in screen coordinates: a picture 200 wide with `left` 100 ends at
    // 300, and screen x 150 reads its column 50.
    return cutScreenshot(area, left + picture.width(), top + picture.height(), [&](int x, int y) {
        const QRgb pixel = picture.pixel(x - left, y - top);
        return Rgb{qRed(pixel), qGreen(pixel), qBlue(pixel)};
    });
}

}  // namespace whiskora::testing
