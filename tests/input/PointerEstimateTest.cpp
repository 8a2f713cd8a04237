/*
 * Feeds PointerEstimate scripted steps and compares the resulting position, the scale and the
 * verdict on the last X server reading. The screens are set first, then the steps run in order:
 * readX() anchors the estimate, moveBy() carries it on by device motion and moveTo() places it by
 * fractions. Three groups of cases share one test body and cover the anchoring, the holding on the
 * screens and the learning of the scale.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "input/PointerEstimate.h"

namespace whiskora {
namespace {

// One thing the estimate learns: the X server read at (a, b), device motion by (a, b) (y down),
// or an absolute device at fractions (a, b).
struct Step {
    // Positions have y growing upwards, while motion and fractions count downwards: by (10, 20)
    // from (500, 500) gives (510, 480), and to (0.5, 0.25) on a screen 1080 high gives y = 1080 -
    // 270 = 810.
    enum Kind { x, by, to } kind;
    double a;
    double b;
};

struct EstimateCase {
    // Also becomes the test's name suffix, so it must be unique within its group and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Rect> screens;
    std::vector<Step> steps;
    Point position;
    // A reading that moves 400 after motion of 200 has the ratio 2, so a scale of 1 becomes (1 +
    // 2) / 2 = 1.5, and another such span makes it (1.5 + 2) / 2 = 1.75. In
    // AnOutlandishRatioIsBounded the ratio is 1900 / 100 = 19, but the expected 5.5 is (1 + 10) /
    // 2, so it counts as 10.
    double scale;
    // What the last read of the X server was taken for.
    bool lastReadFresh;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const EstimateCase& c, std::ostream* os) { *os << c.name; }

const std::vector<Rect> oneScreen{{0, 0, 1920, 1080}};
// Two screens side by side with a gap of 200 between them, the right one lower.
const std::vector<Rect> twoScreens{{0, 0, 1000, 800}, {1200, 0, 1000, 500}};

class Estimate : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(Estimate, FollowsMotionFromFreshXPositionsOnTheScreens) {
    const EstimateCase& c = GetParam();
    PointerEstimate estimate;
    estimate.setScreens(c.screens);
    // Stays false in cases that never read the X server.
    bool fresh = false;
    for (const Step& step : c.steps) {
        switch (step.kind) {
            case Step::x: fresh = estimate.readX({step.a, step.b}); break;
            case Step::by: estimate.moveBy(step.a, step.b); break;
            case Step::to: estimate.moveTo(step.a, step.b); break;
        }
    }
    // An assertion, not an expectation, because the next lines dereference the position.
    ASSERT_TRUE(estimate.position());
    EXPECT_DOUBLE_EQ(estimate.position()->x, c.position.x);
    EXPECT_DOUBLE_EQ(estimate.position()->y, c.position.y);
    // In TooLittleMotionWaitsForMore the first span of 50 is not judged alone. Both spans together
    // give 200 / 100 = 2 and a scale of 1.5; judged one by one they would have given 1.75.
    EXPECT_DOUBLE_EQ(estimate.scale(), c.scale);
    EXPECT_EQ(fresh, c.lastReadFresh);
}

// A reading is stale when it repeats the previous reading, whatever the estimate says by then: in
// AFreshPositionReadAgainIsStale the second (600, 500) leaves the estimate at (650, 500).
INSTANTIATE_TEST_SUITE_P(
    Anchors, Estimate,
    ::testing::Values(
        EstimateCase{"TheFirstXPositionIsTakenThoughNotKnownFresh", oneScreen, {{Step::x, 500, 500}}, {500, 500}, 1, false},
        EstimateCase{"MotionMovesFromIt", oneScreen, {{Step::x, 500, 500}, {Step::by, 10, 20}}, {510, 480}, 1, false},
        EstimateCase{"AnUnchangedXPositionIsStaleAndLeavesTheEstimate",
                     oneScreen, {{Step::x, 500, 500}, {Step::by, 100, 0}, {Step::x, 500, 500}}, {600, 500}, 1, false},
        EstimateCase{"AChangedXPositionIsFreshAndTakesOver",
                     oneScreen, {{Step::x, 500, 500}, {Step::by, 100, 0}, {Step::x, 590, 505}}, {590, 505}, 1, true},
        EstimateCase{"AFreshPositionReadAgainIsStale",
                     oneScreen,
                     {{Step::x, 500, 500}, {Step::x, 600, 500}, {Step::by, 50, 0}, {Step::x, 600, 500}},
                     {650, 500}, 1, false},
        EstimateCase{"MotionBeforeAnyPositionIsKnownMovesNothing",
                     oneScreen, {{Step::by, 300, 300}, {Step::x, 500, 500}}, {500, 500}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A point off the screens goes to the nearest point on one. In the gap, 990 + 100 = 1090 is 90
// from the left screen and 110 from the right, so x becomes 1000; 990 + 150 = 1140 is nearer the
// right one and becomes 1200. Both axes count: (1110, 690) is 110 from the left screen but about
// 210 from the right, hence (1000, 690).
INSTANTIATE_TEST_SUITE_P(
    Screens, Estimate,
    ::testing::Values(
        EstimateCase{"HeldAtTheTopRightCorner", oneScreen, {{Step::x, 1900, 1070}, {Step::by, 100, -100}}, {1920, 1080}, 1, false},
        EstimateCase{"HeldAtTheBottomLeftCorner", oneScreen, {{Step::x, 10, 10}, {Step::by, -100, 100}}, {0, 0}, 1, false},
        EstimateCase{"InTheGapNearerTheLeftScreen", twoScreens, {{Step::x, 990, 400}, {Step::by, 100, 0}}, {1000, 400}, 1, false},
        EstimateCase{"InTheGapNearerTheRightScreen", twoScreens, {{Step::x, 990, 400}, {Step::by, 150, 0}}, {1200, 400}, 1, false},
        EstimateCase{"AboveTheLowerScreen", twoScreens, {{Step::x, 1500, 450}, {Step::by, 0, -100}}, {1500, 500}, 1, false},
        EstimateCase{"FromTheLowerScreenUpIntoTheGapOntoTheNearerScreen",
                     twoScreens, {{Step::x, 1210, 490}, {Step::by, -100, -200}}, {1000, 690}, 1, false},
        EstimateCase{"AnAbsoluteDeviceCoversTheBoxAroundTheScreens", oneScreen, {{Step::to, 0.5, 0.25}}, {960, 810}, 1, false},
        EstimateCase{"AnAbsolutePositionOffTheScreensIsMovedOnto", twoScreens, {{Step::to, 0.75, 0.125}}, {1650, 500}, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first fresh position starts the learning; the ratio of each later one's move to the motion
// since pulls the scale half-way towards itself.
INSTANTIATE_TEST_SUITE_P(
    Scale, Estimate,
    ::testing::Values(
        EstimateCase{"LearntFromTwoFreshPositions",
                     oneScreen, {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 200, 0}, {Step::x, 501, 500}},
                     {501, 500}, 1.5, true},
        EstimateCase{"AndUsedForTheMotionAfter",
                     oneScreen,
                     {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 200, 0}, {Step::x, 501, 500}, {Step::by, 100, 100}},
                     {651, 350}, 1.5, true},
        EstimateCase{"LearntAgainOverAStaleSpan",
                     oneScreen,
                     {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 200, 0}, {Step::x, 501, 500}, {Step::by, 100, 0},
                      {Step::x, 501, 500}, {Step::by, 100, 0}, {Step::x, 901, 500}},
                     {901, 500}, 1.75, true},
        EstimateCase{"TooLittleMotionWaitsForMore",
                     oneScreen,
                     {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 50, 0}, {Step::x, 201, 500}, {Step::by, 50, 0},
                      {Step::x, 301, 500}},
                     {301, 500}, 1.5, true},
        EstimateCase{"MotionHeldAtAnEdgeTeachesNothing",
                     oneScreen, {{Step::x, 1700, 500}, {Step::x, 1701, 500}, {Step::by, 400, 0}, {Step::x, 1919, 500}},
                     {1919, 500}, 1, true},
        EstimateCase{"AMoveAcrossTheMotionTeachesNothing",
                     oneScreen, {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 200, 0}, {Step::x, 101, 300}},
                     {101, 300}, 1, true},
        EstimateCase{"AnAbsolutePositionBetweenTeachesNothing",
                     oneScreen,
                     {{Step::x, 100, 500}, {Step::x, 101, 500}, {Step::by, 200, 0}, {Step::to, 0.5, 0.5}, {Step::x, 501, 500}},
                     {501, 500}, 1, true},
        EstimateCase{"AnOutlandishRatioIsBounded",
                     oneScreen, {{Step::x, 0, 500}, {Step::x, 1, 500}, {Step::by, 100, 0}, {Step::x, 1901, 500}},
                     {1901, 500}, 5.5, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
