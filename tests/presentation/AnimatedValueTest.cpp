/*
 * Checks a single number that moves towards its target along a curve. The tests pass every instant
 * in, so no clock is involved; they follow the shown value through an interruption and look at
 * what set() reports back.
 */
#include <gtest/gtest.h>

#include "presentation/AnimatedValue.h"
#include "tests/presentation/Instants.h"

namespace whiskora {
namespace {

using testing::at;

TEST(AnimatedValue, MovesAlongItsCurveAndRetargetsFromWhatIsShown) {
    const Animation linearSecond{AnimationCurve::linear, 1.0};
    AnimatedValue value(0);
    value.set(1, linearSecond, at(0));
    EXPECT_DOUBLE_EQ(value.valueAt(at(0.25)), 0.25);
    EXPECT_TRUE(value.isAnimatingAt(at(0.99)));

    // Interrupted halfway: the new animation starts from the shown 0.5.
    value.set(0, linearSecond, at(0.5));
    EXPECT_DOUBLE_EQ(value.valueAt(at(0.5)), 0.5);
    // Halfway through the second animation, which runs from 0.5 to 0 between 0.5 and 1.5, so half
    // of 0.5 is left.
    EXPECT_DOUBLE_EQ(value.valueAt(at(1.0)), 0.25);
    EXPECT_DOUBLE_EQ(value.valueAt(at(1.5)), 0);
    EXPECT_FALSE(value.isAnimatingAt(at(1.5)));

    const struct {
        const char* name;
        double target;
        std::optional<Animation> animation;
    } atOnce[] = {
        {"no animation", 0.7, std::nullopt},
        {"zero duration", 0.2, Animation{AnimationCurve::easeInOut, 0}},
        {"same value", 0.2, linearSecond},
    };
    // The rows build on each other: the last asks for the 0.2 that the row before it has just set,
    // so its animation has nothing to do.
    for (const auto& c : atOnce) {
        value.set(c.target, c.animation, at(2));
        EXPECT_DOUBLE_EQ(value.valueAt(at(2)), c.target) << c.name;
        EXPECT_FALSE(value.isAnimatingAt(at(2))) << c.name;
    }
}

TEST(AnimatedValue, SaysWhetherAnAssignmentChangesWhatIsShown) {
    const Animation linearSecond{AnimationCurve::linear, 1.0};
    AnimatedValue value(0);
    const struct {
        const char* name;
        Seconds time;
        double target;
        std::optional<Animation> animation;
        bool changes;
    } steps[] = {
        {"same value at once", 0, 0, std::nullopt, false},
        {"same value animated", 0, 0, linearSecond, false},
        {"new value animated", 0, 1, linearSecond, true},
        {"same target at once midway", 0.5, 1, std::nullopt, true},
        {"same target once there", 2, 1, linearSecond, false},
        {"new value at once", 2, 0.3, std::nullopt, true},
    };
    // All steps act on one value, so their order matters. At 0.5 the target is already 1 but 0.5
    // is shown; jumping to 1 is therefore a change. At 2 the value already rests on 1, and the
    // same target changes nothing.
    for (const auto& step : steps) EXPECT_EQ(value.set(step.target, step.animation, at(step.time)), step.changes) << step.name;
}

}  // namespace
}  // namespace whiskora
