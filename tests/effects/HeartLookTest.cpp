/*
 * Checks how a heart looks at a given age: heartLookAt() takes the particle and the seconds since
 * it spawned and returns offsets and opacity.
 */
#include "effects/HeartLook.h"

#include <gtest/gtest.h>

#include "effects/HeartSpawner.h"

namespace whiskora {
namespace {

TEST(HeartLook, RisesDriftsAndFadesWithEaseOutThenStays) {
    const HeartParticle heart{"id", 5.0, -10.0, Instant{}};
    const double eased = 0.6846431874274607;  // ease-out halfway through
    struct Case {
        Seconds sinceSpawn;
        HeartLook expected;
    };
    // Halfway, at 0.75 s of 1.5 s, x is 5 - 6.846 = -1.846, y is -15.062 and opacity 0.315. Ages
    // before the spawn give the first look, ages past the end the last.
    const Case cases[] = {
        {-0.2, {5.0, 0.0, 1.0}},
        {0.0, {5.0, 0.0, 1.0}},
        {0.75, {5.0 - 10.0 * eased, -22.0 * eased, 1.0 - eased}},
        {1.5, {-5.0, -22.0, 0.0}},
        {1.6, {-5.0, -22.0, 0.0}},
    };
    for (const Case& c : cases) {
        const HeartLook look = heartLookAt(heart, c.sinceSpawn);
        EXPECT_NEAR(look.xOffset, c.expected.xOffset, 1e-9) << c.sinceSpawn;
        EXPECT_NEAR(look.yOffset, c.expected.yOffset, 1e-9) << c.sinceSpawn;
        EXPECT_NEAR(look.opacity, c.expected.opacity, 1e-9) << c.sinceSpawn;
    }
}

}  // namespace
}  // namespace whiskora
