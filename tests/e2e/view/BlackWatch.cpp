/*
 * Samples a window's area on the screen in a tight loop and tallies shots, distinct pictures and
 * shots with unexpected black pixels. Each round reads the window's position, grabs the visible
 * part of the area, hashes it and scans it. Grabs are in screen coordinates while the area and
 * allowed rectangles belong to the window, so the helpers convert using the position read in the
 * same round.
 */
#include "tests/e2e/view/BlackWatch.h"

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

using Clock = std::chrono::steady_clock;

bool contains(const Area& area, int x, int y) {
    // Right and bottom edges are exclusive: x 10 with width 5 covers 10 to 14.
    return x >= area.x && y >= area.y && x < area.x + area.width && y < area.y + area.height;
}

// What of `area` (window coordinates) lies on the screen while the window is at `window`.
std::optional<Screenshot> grabVisiblePart(_XDisplay* display, const Area& window, const Area& area) {
    const Area visible = onScreen(display, {window.x + area.x, window.y + area.y, area.width, area.height});
    // A part wholly off the screen gives an empty shot, which still counts as a shot and has no
    // stray pixels.
    if (visible.width == 0 || visible.height == 0) return Screenshot(visible);
    return grabScreen(display, visible);
}

int strayBlack(const Screenshot& shot, const Area& window, const std::vector<Area>& allowed) {
    int stray = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!(shot.at(x, y) == Rgb{0, 0, 0})) continue;
            bool ok = false;
            // From shot to screen to window: pixel 3 of a shot at x 110, with the window at 100,
            // is window column 13.
            for (const Area& rect : allowed) ok = ok || contains(rect, shot.x() + x - window.x, shot.y() + y - window.y);
            stray += ok ? 0 : 1;
        }
    }
    return stray;
}

// The picture as the window shows it: its pixels, and where they lie in the window.
std::size_t pictureHash(const Screenshot& shot, const Area& window) {
    // The offset is relative to the window, so moving it without changing the visible part gives
    // the same hash. A shot at 110,60 of a window at 100,50 starts with "10,10;".
    std::string bytes = std::to_string(shot.x() - window.x) + "," + std::to_string(shot.y() - window.y) + ";";
    for (const Rgb& pixel : shot.pixels()) {
        bytes += static_cast<char>(pixel.red);
        bytes += static_cast<char>(pixel.green);
        bytes += static_cast<char>(pixel.blue);
    }
    return std::hash<std::string_view>{}(bytes);
}

Clock::duration lasting(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

BlackWatch watchForStrayBlack(_XDisplay* display, unsigned long window, const Area& area,
                              const std::vector<Area>& allowed, double seconds, bool afterMove) {
    BlackWatch watch;
    const auto start = windowArea(display, window);
    // Without a window the result stays all zero, so callers should check shots before trusting a
    // strayShots of 0.
    if (!start) return watch;
    auto deadline = Clock::now() + lasting(afterMove ? 60 : seconds);
    std::set<std::size_t> pictures;
    while (Clock::now() < deadline) {
        const auto at = windowArea(display, window);
        if (!at) break;
        if (afterMove && !watch.moved && (at->x != start->x || at->y != start->y)) {
            watch.moved = true;
            // The first move replaces the one-minute limit: with seconds at 5, a move after 20 s
            // ends the watch at about 25 s. Later moves don't extend it.
            deadline = Clock::now() + lasting(seconds);
        }
        const auto shot = grabVisiblePart(display, *at, area);
        // A failed grab isn't counted and is simply tried again until the deadline.
        if (!shot) continue;
        ++watch.shots;
        pictures.insert(pictureHash(*shot, *at));
        if (strayBlack(*shot, *at, allowed) > 0) ++watch.strayShots;
    }
    watch.pictures = pictures.size();
    return watch;
}

}  // namespace whiskora::testing
