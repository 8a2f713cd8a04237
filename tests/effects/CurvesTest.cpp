/*
 * Pins down evaluate(), which maps an animation's progress to its eased value for each curve the
 * tests name. One test covers the ends and progress outside them, where results must be exact. The
 * other covers points in between, within a small tolerance.
 */
#include "effects/Curves.h"

#include <gtest/gtest.h>

#include <limits>

namespace whiskora {
namespace {

TEST(Curves, EveryCurveRunsFromZeroToOneAndClampsOutside) {
    for (AnimationCurve curve :
         {AnimationCurve::linear, AnimationCurve::easeInOut, AnimationCurve::easeOut, AnimationCurve::blip}) {
        SCOPED_TRACE(static_cast<int>(curve));
        EXPECT_EQ(evaluate(curve, 0), 0);
        EXPECT_EQ(evaluate(curve, 1), 1);
        EXPECT_EQ(evaluate(curve, -0.5), 0);
        EXPECT_EQ(evaluate(curve, 2.5), 1);
        // NaN compares false with every number, so a clamp made of plain comparisons can let it
        // through; it has to come out as the start of the curve.
        EXPECT_EQ(evaluate(curve, std::numeric_limits<double>::quiet_NaN()), 0);
    }
}

TEST(Curves, InBetweenValuesLieOnTheBezier) {
    // Reference values from solving each Bézier for x in exact arithmetic.
    struct Case {
        AnimationCurve curve;
        double progress;
        double eased;
    };
    // easeInOut and blip are symmetric about the middle, so their values at 0.25 and 0.75 add up
    // to 1; easeOut is not.
    const Case cases[] = {
        {AnimationCurve::linear, 0.3, 0.3},
        {AnimationCurve::easeInOut, 0.25, 0.12916193104731982},
        {AnimationCurve::easeInOut, 0.5, 0.5},
        {AnimationCurve::easeInOut, 0.75, 0.8708380689526802},
        {AnimationCurve::easeOut, 0.25, 0.3781381308251098},
        {AnimationCurve::easeOut, 0.5, 0.6846431874274607},
        {AnimationCurve::easeOut, 0.75, 0.9065353492811752},
        {AnimationCurve::blip, 0.25, 0.06186675448829367},
        {AnimationCurve::blip, 0.5, 0.5},
        {AnimationCurve::blip, 0.75, 0.9381332455117063},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(evaluate(c.curve, c.progress), c.eased, 1e-12)
            << static_cast<int>(c.curve) << " at " << c.progress;
    }
}

}  // namespace
}  // namespace whiskora
