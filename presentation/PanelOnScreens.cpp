/*
 * Finds where a panel must move to lie on a screen, or within one given frame. The multi-screen
 * search first accepts a panel that already fits, then picks one target screen and leaves the
 * placing to the single-frame function. Both axes are treated as separate intervals, so the
 * helpers take plain low and high ends.
 */
#include "presentation/PanelOnScreens.h"

#include <algorithm>
#include <cmath>

#include "presentation/HidingTeleport.h"

namespace whiskora {

namespace {

double overlap(double lowA, double highA, double lowB, double highB) {
    return std::max(0.0, std::min(highA, highB) - std::max(lowA, lowB));
}

// The empty space between two intervals, 0 when they touch or overlap: 0 to 100 and 150 to 300 are
// 50 apart.
double gap(double lowA, double highA, double lowB, double highB) {
    return std::max({0.0, lowB - highA, lowA - highB});
}

bool holds(const Rect& screen, const Rect& panel) {
    return panel.minX() >= screen.minX() && panel.maxX() <= screen.maxX() + HidingTeleport::peekOverhang &&
           panel.minY() >= screen.minY() && panel.maxY() <= screen.maxY();
}

// Within [low, high − size]; at low where it does not fit.
double clampedStart(double start, double size, double low, double high) {
    // The lower bound is applied last, so it wins when the size exceeds the room. A panel 300 wide
    // at 900 within 0 to 1000 starts at 700.
    return std::max(low, std::min(start, high - size));
}

}  // namespace

std::optional<Point> originOnScreens(const Rect& panel, const std::vector<Rect>& screens) {
    // A panel straddling two screens is held by neither, so it is moved wholly onto one.
    if (screens.empty() || std::any_of(screens.begin(), screens.end(), [&](const Rect& s) { return holds(s, panel); })) {
        return std::nullopt;
    }
    const auto covered = [&](const Rect& s) {
        return overlap(panel.minX(), panel.maxX(), s.minX(), s.maxX()) *
               overlap(panel.minY(), panel.maxY(), s.minY(), s.maxY());
    };
    const auto distance = [&](const Rect& s) {
        return std::hypot(gap(panel.minX(), panel.maxX(), s.minX(), s.maxX()),
                          gap(panel.minY(), panel.maxY(), s.minY(), s.maxY()));
    };
    // More covered area sorts first; distance settles equal areas, as when nothing is covered. On
    // a full tie the earlier screen in the list wins.
    const Rect& target = *std::min_element(screens.begin(), screens.end(), [&](const Rect& a, const Rect& b) {
        const double coveredA = covered(a);
        const double coveredB = covered(b);
        if (coveredA != coveredB) return coveredA > coveredB;
        return distance(a) < distance(b);
    });
    return originWithin(panel, target);
}

Point originWithin(const Rect& panel, const Rect& frame) {
    // y grows upwards: a panel taller than the frame keeps its top edge, maxY, on it.
    const double y = panel.height > frame.height ? frame.maxY() - panel.height
                                                 : clampedStart(panel.y, panel.height, frame.minY(), frame.maxY());
    return Point{clampedStart(panel.x, panel.width, frame.minX(), frame.maxX()), y};
}

}  // namespace whiskora
