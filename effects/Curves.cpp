#include "effects/Curves.h"

namespace whiskora {
namespace {

// A cubic Bézier from (0, 0) to (1, 1) with control points (x1, y1) and (x2, y2).
struct CubicBezier {
    double x1, y1, x2, y2;
};

double bezierCoordinate(double t, double p1, double p2) {
    const double u = 1 - t;
    return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
}

// x(t) rises monotonically on 0…1 because both control x values lie in 0…1, so bisection
// always finds the one t for x.
double solve(const CubicBezier& curve, double x) {
    double low = 0;
    double high = 1;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2;
        if (bezierCoordinate(middle, curve.x1, curve.x2) < x) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return bezierCoordinate((low + high) / 2, curve.y1, curve.y2);
}

}  // namespace

double evaluate(AnimationCurve curve, double progress) {
    if (!(progress > 0)) return 0;
    if (progress >= 1) return 1;
    switch (curve) {
        case AnimationCurve::linear: return progress;
        case AnimationCurve::easeInOut: return solve({0.42, 0, 0.58, 1}, progress);
        case AnimationCurve::easeOut: return solve({0, 0, 0.58, 1}, progress);
        case AnimationCurve::blip: return solve({0.7, 0, 0.3, 1}, progress);
    }
    return progress;
}

}  // namespace whiskora
