/*
 * Keeps a running estimate of the pointer from device motion and corrects it with the X server's
 * readings. Motion and absolute positions shift the estimate and keep it on the screens, while a
 * changed reading replaces it. That reading also ends a measurement: the motion summed since an
 * earlier one is compared with the distance really covered, which adjusts the scale applied to
 * later motion.
 */
#include "input/PointerEstimate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace whiskora {
namespace {

Point clampInto(Point p, const Rect& r) { return {std::clamp(p.x, r.minX(), r.maxX()), std::clamp(p.y, r.minY(), r.maxY())}; }

}  // namespace

void PointerEstimate::setScreens(std::vector<Rect> screens) { screens_ = std::move(screens); }

void PointerEstimate::moveBy(double dx, double dy) {
    travelX_ += dx;
    travelY_ += dy;
    if (!position_) return;
    // Motion counts y downwards and global points upwards, hence the minus: at scale 2, motion (3,
    // 4) shifts the point by (6, -8).
    const Point moved{position_->x + scale_ * dx, position_->y - scale_ * dy};
    position_ = onScreens(moved);
    // The point was pulled back onto a screen, so the summed motion exceeds what the pointer
    // covered and would teach too small a scale.
    if (*position_ != moved) travelTells_ = false;
}

void PointerEstimate::moveTo(double x, double y) {
    if (screens_.empty()) return;
    double left = std::numeric_limits<double>::max(), bottom = left;
    double right = std::numeric_limits<double>::lowest(), top = right;
    for (const Rect& s : screens_) {
        left = std::min(left, s.minX());
        bottom = std::min(bottom, s.minY());
        right = std::max(right, s.maxX());
        top = std::max(top, s.maxY());
    }
    position_ = onScreens({left + x * (right - left), top - y * (top - bottom)});
    travelTells_ = false;
}

bool PointerEstimate::readX(Point x) {
    const bool fresh = lastX_ && *lastX_ != x;
    lastX_ = x;
    if (fresh) learnFrom(x);
    if (fresh || !position_) position_ = x;
    return fresh;
}

Point PointerEstimate::onScreens(Point p) const {
    Point nearest = p;
    double best = std::numeric_limits<double>::max();
    for (const Rect& s : screens_) {
        const Point on = clampInto(p, s);
        const double distance = std::hypot(on.x - p.x, on.y - p.y);
        // A point inside one of the screens is kept as it is; with no screens at all the loop is
        // skipped and the point also comes back unchanged.
        if (distance == 0) return p;
        if (distance < best) {
            best = distance;
            nearest = on;
        }
    }
    return nearest;
}

void PointerEstimate::learnFrom(Point fresh) {
    if (!learningFrom_ || !travelTells_) return restartLearning(fresh);
    const double travel = std::hypot(travelX_, travelY_);
    // Keep measuring from the same position until the motion says enough.
    if (travel < learningTravel) return;
    // The pointer's move in the motion's axes: x right, y down.
    const double movedX = fresh.x - learningFrom_->x;
    const double movedY = learningFrom_->y - fresh.y;
    const double moved = std::hypot(movedX, movedY);
    // The cosine of the angle between the two moves. The distance can be zero when the pointer has
    // returned to where measuring began, so the division is guarded.
    const double agreement = moved > 0 ? (movedX * travelX_ + movedY * travelY_) / (moved * travel) : 0;
    if (agreement >= minAgreement) {
        const double ratio = std::clamp(moved / travel, minScale, maxScale);
        // From scale 1, a move of 300 for a travel of 100 gives ratio 3 and a new scale of 2.
        scale_ += learningWeight * (ratio - scale_);
    }
    restartLearning(fresh);
}

void PointerEstimate::restartLearning(Point from) {
    learningFrom_ = from;
    travelX_ = travelY_ = 0;
    travelTells_ = true;
}

}  // namespace whiskora
