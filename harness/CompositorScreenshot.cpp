#include "harness/CompositorScreenshot.h"

#include <cstdlib>
#include <filesystem>

#include <QImage>
#include <QString>

#include "harness/ChildProcess.h"

namespace whiskora::testing {

std::optional<Screenshot> grabCompositor(const VirtualDesktop& desktop, const Area& area) {
    std::string folder = (std::filesystem::temp_directory_path() / "whiskora-shot-XXXXXX").string();
    if (!mkdtemp(folder.data())) return std::nullopt;
    // weston-screenshooter saves into the folder it runs in.
    const int status = ChildProcess::run({"sh", "-c", "cd \"$0\" && exec weston-screenshooter", folder},
                                         desktop.environment());
    QImage image;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        image.load(QString::fromStdString(entry.path().string()));
    }
    std::filesystem::remove_all(folder);
    if (status != 0 || image.isNull() || !image.rect().contains(QRect(area.x, area.y, area.width, area.height))) {
        return std::nullopt;
    }
    std::vector<Rgb> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            pixels.push_back({qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    }
    return Screenshot(area, std::move(pixels));
}

}  // namespace whiskora::testing
