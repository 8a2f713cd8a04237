// Draws the cat's icon for the hicolor theme: FOLDER/<n>x<n>/apps/NAME.png for each SIZE.
// Usage: whiskora_icons FOLDER NAME SIZE...
#include <charconv>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QImage>
#include <QString>

#include "packaging/icon/CatIcon.h"

// The rows are copied as raw bytes below, so padding in the struct would shift the colours.
static_assert(sizeof(whiskora::IconPixel) == 4, "one icon pixel is one RGBA8888 pixel");

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        int size = 0;
        const char* end = argv[i] + std::strlen(argv[i]);
        // Parsing must reach the end of the argument, which rejects "48x". A number too large for
        // int leaves size at 0, so it fails the next test.
        if (std::from_chars(argv[i], end, size).ptr != end || size <= 0 || size > 1024) {
            std::fprintf(stderr, "whiskora_icons: not a size: %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_RGBA8888);
        const auto pixels = whiskora::catIcon(size);
        for (int y = 0; y < size; ++y) {
            // Goes row by row through scanLine(), so that QImage decides where each row starts.
            std::memcpy(image.scanLine(y), &pixels[static_cast<std::size_t>(y) * size], 4 * static_cast<std::size_t>(size));
        }
        const QString apps = QString("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + '/' + name + ".png";
        // mkpath() also succeeds when the folder exists. A failure ends the run with 1, a bad size
        // with 2; icons already written for earlier sizes stay.
        if (!QDir().mkpath(apps) || !image.save(file, "PNG")) {
            std::fprintf(stderr, "whiskora_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
