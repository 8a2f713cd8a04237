// Watches a window for black pixels it should not show, by grabbing its part of the screen as
// fast as it can:
//   blackwatch WINDOW SECONDS AREA [ALLOWED...]
//   blackwatch WINDOW --after-move SECONDS AREA [ALLOWED...]
// AREA and ALLOWED are X,Y,W,H in the window's own coordinates (top-left origin, y down). Every
// shot follows the window wherever it is; a pixel of pure black (0 0 0) inside AREA and outside
// every ALLOWED rectangle is stray. The first form watches for SECONDS; the second watches until the
// window has moved and SECONDS more (60 s at most). Prints what it saw; with BLACKWATCH_SHOT set,
// saves the first shot with stray black there as a PNG. Exits 0 when no shot had any, 1 otherwise.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QImage>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: blackwatch WINDOW [--after-move] SECONDS X,Y,W,H [X,Y,W,H...]\n");
    return 2;
}

std::optional<QRect> rectFrom(const char* text) {
    int x = 0, y = 0, w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%c", &x, &y, &w, &h, &end) != 4 || w <= 0 || h <= 0) return std::nullopt;
    return QRect(x, y, w, h);
}

int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1ul)) ++shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
}

// The part of `area` (window coordinates) that lies on the screen, as a picture in window
// coordinates: pixels off the screen stay transparent.
QImage grab(Display* display, const QPoint& window, const QRect& area) {
    const Window root = DefaultRootWindow(display);
    const QRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display)));
    const QRect onScreen = area.translated(window) & screen;
    QImage picture(area.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    if (onScreen.isEmpty()) return picture;
    XImage* image = XGetImage(display, root, onScreen.x(), onScreen.y(), static_cast<unsigned>(onScreen.width()),
                              static_cast<unsigned>(onScreen.height()), AllPlanes, ZPixmap);
    if (!image) return {};
    const QPoint offset = onScreen.topLeft() - window - area.topLeft();
    for (int y = 0; y < onScreen.height(); ++y) {
        for (int x = 0; x < onScreen.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.setPixel(x + offset.x(), y + offset.y(),
                             qRgb(channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                  channel(pixel, image->blue_mask)));
        }
    }
    XDestroyImage(image);
    return picture;
}

std::optional<QPoint> positionOf(Display* display, Window window) {
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) return std::nullopt;
    return QPoint(x, y);
}

int strayBlack(const QImage& picture, const QRect& area, const std::vector<QRect>& allowed) {
    int stray = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 0 || (pixel & 0xffffff) != 0) continue;
            const QPoint at = area.topLeft() + QPoint(x, y);
            bool ok = false;
            for (const QRect& rect : allowed) ok = ok || rect.contains(at);
            stray += ok ? 0 : 1;
        }
    }
    return stray;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const Window window = std::strtoul(argv[1], nullptr, 0);
    int next = 2;
    const bool afterMove = std::string(argv[next]) == "--after-move";
    if (afterMove) ++next;
    if (argc < next + 2) return usage();
    const double seconds = std::atof(argv[next++]);
    const auto area = rectFrom(argv[next++]);
    if (!window || seconds <= 0 || !area) return usage();
    std::vector<QRect> allowed;
    for (; next < argc; ++next) {
        const auto rect = rectFrom(argv[next]);
        if (!rect) return usage();
        allowed.push_back(*rect);
    }

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "blackwatch: cannot open display\n");
        return 3;
    }
    XSetErrorHandler(ignoreError);
    const auto start = positionOf(display, window);
    if (!start) {
        std::fprintf(stderr, "blackwatch: no window %s\n", argv[1]);
        return 3;
    }

    const auto began = Clock::now();
    auto deadline = began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(afterMove ? 60 : seconds));
    bool moved = false;
    int shots = 0;
    int badShots = 0;
    std::set<size_t> pictures;  // hashes of the different pictures seen
    const char* keep = std::getenv("BLACKWATCH_SHOT");
    while (Clock::now() < deadline) {
        const auto at = positionOf(display, window);
        if (!at) break;
        if (afterMove && !moved && *at != *start) {
            moved = true;
            deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        }
        const QImage picture = grab(display, *at, *area);
        if (picture.isNull()) continue;
        ++shots;
        pictures.insert(qHashBits(picture.constBits(), static_cast<size_t>(picture.sizeInBytes())));
        const int stray = strayBlack(picture, *area, allowed);
        if (stray == 0) continue;
        if (badShots++ == 0) {
            std::printf("stray black: %d pixels in a shot at %d,%d\n", stray, at->x(), at->y());
            if (keep) picture.save(QString::fromLocal8Bit(keep), "PNG");
        }
    }
    XCloseDisplay(display);
    std::printf("shots %d, different pictures %zu, with stray black %d%s\n", shots, pictures.size(), badShots,
                afterMove && !moved ? ", the window never moved" : "");
    return badShots == 0 && (!afterMove || moved) ? 0 : 1;
}
