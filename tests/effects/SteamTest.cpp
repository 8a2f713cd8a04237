/*
 * Checks the steam's five lines as pure functions of the time since the group appeared. Each line
 * waits at rest for its own delay, then rises thirty points while fading, and repeats with its own
 * period. The last test covers the heat from which steam shows.
 */
#include "effects/Steam.h"

#include <gtest/gtest.h>

#include <vector>

namespace whiskora {
namespace {

constexpr SteamLineLook rest{0.0, 0.8};

// Looks of the five lines, in order, at time t since the group appeared.
std::vector<SteamLineLook> looksAt(Seconds t) {
    std::vector<SteamLineLook> looks;
    for (const SteamLine& line : steamLines) looks.push_back(steamLineLookAt(line, t));
    return looks;
}

void expectLooks(Seconds t, const std::vector<SteamLineLook>& expected) {
    const std::vector<SteamLineLook> actual = looksAt(t);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].yOffset, expected[i].yOffset, 1e-9) << "line " << i + 1 << " at " << t;
        EXPECT_NEAR(actual[i].opacity, expected[i].opacity, 1e-9) << "line " << i + 1 << " at " << t;
    }
}

TEST(Steam, LinesStartOneAfterAnotherWithOnlyTheFirstMovingAtOnce) {
    expectLooks(0.0, {rest, rest, rest, rest, rest});
    expectLooks(0.1, {{-3.0, 0.72}, rest, rest, rest, rest});
    expectLooks(0.2, {{-6.0, 0.64}, rest, rest, rest, rest});
    expectLooks(0.5, {{-15.0, 0.4}, {-2.5, 0.8 * (1 - 0.1 / 1.2)}, {-10.0, 0.8 * (2.0 / 3.0)}, rest, rest});
    expectLooks(0.8, {{-24.0, 0.16}, {-10.0, 0.8 * (1 - 0.4 / 1.2)}, {-20.0, 0.8 / 3.0}, {-30.0 * 0.2 / 1.1, 0.8 * (1 - 0.2 / 1.1)}, rest});
}

TEST(Steam, EachLineJumpsBackToRestAndRisesAgainForEver) {
    const SteamLine& first = steamLines[0];
    // A whole period lands on the start of the next rise, not on the end of the last.
    EXPECT_EQ(steamLineLookAt(first, 1.0), rest);
    EXPECT_NEAR(steamLineLookAt(first, 1.25).yOffset, -7.5, 1e-9);
    EXPECT_NEAR(steamLineLookAt(first, 600.5).yOffset, -15.0, 1e-6);
    // The fifth line's 0.8 s delay comes once, not in every round: three full 1 s rises later it
    // is halfway up, at half of 0.8.
    EXPECT_NEAR(steamLineLookAt(steamLines[4], 0.8 + 3 * 1.0 + 0.5).opacity, 0.4, 1e-9);
}

TEST(Steam, ALineFadesAsItRisesAndIsGoneAtThirtyPoints) {
    for (const SteamLine& line : steamLines) {
        for (int step = 0; step <= 1000; ++step) {
            const Seconds t = step * 0.0137;
            const SteamLineLook look = steamLineLookAt(line, t);
            ASSERT_LE(look.yOffset, 0.0) << t;
            // Strict, because the jump back comes before thirty points are reached.
            ASSERT_GT(look.yOffset, -30.0) << t;
            ASSERT_NEAR(look.opacity, 0.8 * (1 + look.yOffset / 30.0), 1e-9) << t;
        }
    }
}

TEST(Steam, ShowsFromAHeatOfPointNine) {
    EXPECT_FALSE(showsSteam(0.89));
    // The nearest double below 0.9: the limit is inclusive and has no tolerance.
    EXPECT_FALSE(showsSteam(0.8999999999999999));
    EXPECT_TRUE(showsSteam(0.9));
    EXPECT_TRUE(showsSteam(1.0));
}

}  // namespace
}  // namespace whiskora
