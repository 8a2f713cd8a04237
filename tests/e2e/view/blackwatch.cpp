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
#include <string_view>
#include <vector>

#include "backends/x11/DisplayConnection.h"
#include "tests/e2e/harness/Screenshot.h"
#include "tests/e2e/harness/ScreenshotFile.h"
#include "tests/e2e/harness/WindowLookup.h"

namespace {

using namespace whiskora;
using namespace whiskora::testing;
using Clock = std::chrono::steady_clock;

int usage() {
    std::fprintf(stderr, "usage: blackwatch WINDOW [--after-move] SECONDS X,Y,W,H [X,Y,W,H...]\n");
    return 2;
}

std::optional<Area> areaFrom(const char* text) {
    Area area;
    char end = 0;
    if (std::sscanf(text, "%d,%d,%d,%d%c", &area.x, &area.y, &area.width, &area.height, &end) != 4 || area.width <= 0 ||
        area.height <= 0) {
        return std::nullopt;
    }
    return area;
}

bool contains(const Area& area, int x, int y) {
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

// What of `area` (window coordinates) lies on the screen while the window is at `window`.
std::optional<Screenshot> grabVisiblePart(_XDisplay* display, const Area& window, const Area& area) {
    const Area visible = onScreen(display, {window.x + area.x, window.y + area.y, area.width, area.height});
    if (visible.width == 0 || visible.height == 0) return Screenshot(visible);
    return grabScreen(display, visible);
}

int strayBlack(const Screenshot& shot, const Area& window, const std::vector<Area>& allowed) {
    int stray = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!(shot.at(x, y) == Rgb{0, 0, 0})) continue;
            const int inWindowX = shot.x() + x - window.x;
            const int inWindowY = shot.y() + y - window.y;
            bool ok = false;
            for (const Area& rect : allowed) ok = ok || contains(rect, inWindowX, inWindowY);
            stray += ok ? 0 : 1;
        }
    }
    return stray;
}

// The picture as the window shows it: its pixels, and where they lie in the window.
std::size_t pictureHash(const Screenshot& shot, const Area& window) {
    std::string bytes;
    bytes.reserve(shot.pixels().size() * 3 + 16);
    bytes += std::to_string(shot.x() - window.x) + "," + std::to_string(shot.y() - window.y) + ";";
    for (const Rgb& pixel : shot.pixels()) {
        bytes += static_cast<char>(pixel.red);
        bytes += static_cast<char>(pixel.green);
        bytes += static_cast<char>(pixel.blue);
    }
    return std::hash<std::string_view>{}(bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    const unsigned long window = std::strtoul(argv[1], nullptr, 0);
    int next = 2;
    const bool afterMove = std::string(argv[next]) == "--after-move";
    if (afterMove) ++next;
    if (argc < next + 2) return usage();
    const double seconds = std::atof(argv[next++]);
    const auto area = areaFrom(argv[next++]);
    if (!window || seconds <= 0 || !area) return usage();
    std::vector<Area> allowed;
    for (; next < argc; ++next) {
        const auto rect = areaFrom(argv[next]);
        if (!rect) return usage();
        allowed.push_back(*rect);
    }

    const DisplayConnection connection = DisplayConnection::open();
    if (!connection) {
        std::fprintf(stderr, "blackwatch: cannot open display\n");
        return 3;
    }
    _XDisplay* display = connection.get();
    const auto start = windowArea(display, window);
    if (!start) {
        std::fprintf(stderr, "blackwatch: no window %s\n", argv[1]);
        return 3;
    }

    const auto began = Clock::now();
    auto deadline = began + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(afterMove ? 60 : seconds));
    bool moved = false;
    int shots = 0;
    int badShots = 0;
    std::set<std::size_t> pictures;  // hashes of the different pictures seen
    const char* keep = std::getenv("BLACKWATCH_SHOT");
    while (Clock::now() < deadline) {
        const auto at = windowArea(display, window);
        if (!at) break;
        if (afterMove && !moved && (at->x != start->x || at->y != start->y)) {
            moved = true;
            deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        }
        const auto shot = grabVisiblePart(display, *at, *area);
        if (!shot) continue;
        ++shots;
        pictures.insert(pictureHash(*shot, *at));
        const int stray = strayBlack(*shot, *at, allowed);
        if (stray == 0) continue;
        if (badShots++ == 0) {
            std::printf("stray black: %d pixels in a shot at %d,%d\n", stray, at->x, at->y);
            if (keep) savePng(*shot, keep);
        }
    }
    std::printf("shots %d, different pictures %zu, with stray black %d%s\n", shots, pictures.size(), badShots,
                afterMove && !moved ? ", the window never moved" : "");
    return badShots == 0 && (!afterMove || moved) ? 0 : 1;
}
