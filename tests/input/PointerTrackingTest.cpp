/*
 * Checks how GlobalEventTracker turns pointer events into calls on the pet, and how it divides
 * angles into directions. A test places the fake platform's pointer and delivers a monitor event;
 * the tracker reads the position and calls RecordingPetInput, whose take() hands over the calls so
 * far and clears them. startTracking() comes before the first event. The tracker carries the last
 * position from one event to the next, so strokes depend on the order of events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "input/GlobalEventTracker.h"
#include "platform/testing/VirtualLoop.h"
#include "tests/input/FakeInputPlatform.h"
#include "tests/input/RecordingPetInput.h"

namespace whiskora {
namespace {

using testing::FakeInputPlatform;
using testing::RecordingPetInput;
using Lines = std::vector<std::string>;

// The panel of the fake platform is 120 × 160 at (500, 500): its centre is (560, 580).
constexpr Point centre{560, 580};
// Here y grows upwards, so a positive dy lies above the centre.
Point fromCentre(double dx, double dy) { return {centre.x + dx, centre.y + dy}; }

struct MoveCase {
    const char* name;
    std::vector<Point> pointer;  // one pointer-moved event at each position
    Lines calls;                 // the calls of the last event only
};

class PointerMoved : public ::testing::TestWithParam<MoveCase> {};

// Inside means less than 60 from the centre: (36, -48) is exactly 60 away, since 36² + 48² = 3600,
// and counts as outside. A move from (0, 100) to (0, 10) ends inside and is passed on as a stroke
// of 90, including the part travelled outside. A repeated position gives no stroke.
TEST_P(PointerMoved, ReportsStrokesInsideTheCircleAndGazeByAngleOutside) {
    VirtualLoop loop;
    FakeInputPlatform platform;
    auto pet = std::make_shared<RecordingPetInput>();
    auto tracker = GlobalEventTracker::create(pet, platform, loop);
    tracker->startTracking();

    for (const Point& p : GetParam().pointer) {
        // Drops the calls of the event before, so only those of the last one are left to compare;
        // the tracker still has the earlier position to measure from.
        pet->take();
        platform.pointer = p;
        platform.deliver(MonitorKind::globalPointerMoved);
    }
    EXPECT_EQ(pet->take(), GetParam().calls);
    EXPECT_EQ(tracker->lastMouseLoc(), GetParam().pointer.back());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointerMoved,
    ::testing::Values(
        MoveCase{"FirstEventAtTheCentreHasNothingToMeasure", {centre}, {"direction center"}},
        MoveCase{"ThreePointsMovedEndingAt59_9", {fromCentre(0, 56.9), fromCentre(0, 59.9)},
                 {"petting 3", "direction center"}},
        MoveCase{"NotMovedSinceThePreviousEvent", {fromCentre(10, 10), fromCentre(10, 10)}, {"direction center"}},
        MoveCase{"ExactlySixtyIsOutside", {fromCentre(60, 0)}, {"stopPetting", "direction right"}},
        MoveCase{"SixtyDiagonallyIsOutside", {fromCentre(36, -48)}, {"stopPetting", "direction downRight"}},
        MoveCase{"StraightAbove", {fromCentre(0, 100)}, {"stopPetting", "direction up"}},
        MoveCase{"StraightBelow", {fromCentre(0, -100)}, {"stopPetting", "direction down"}},
        MoveCase{"StraightLeft", {fromCentre(-100, 0)}, {"stopPetting", "direction left"}},
        MoveCase{"StraightRight", {fromCentre(100, 0)}, {"stopPetting", "direction right"}},
        MoveCase{"AboveLeftOfTheCat", {fromCentre(-100, 100)}, {"stopPetting", "direction upLeft"}},
        MoveCase{"EveryEventOutsideStopsPettingAgain", {fromCentre(200, 0), fromCentre(201, 0)},
                 {"stopPetting", "direction right"}},
        MoveCase{"EnteringPassesTheWholeStepFromOutside", {fromCentre(0, 100), fromCentre(0, 10)},
                 {"petting 90", "direction center"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerMoved, TheLocalMonitorReportsThroughTheSameRule) {
    VirtualLoop loop;
    FakeInputPlatform platform;
    auto pet = std::make_shared<RecordingPetInput>();
    auto tracker = GlobalEventTracker::create(pet, platform, loop);
    tracker->startTracking();

    platform.pointer = fromCentre(5, 0);
    platform.deliver(MonitorKind::globalPointerMoved);
    platform.pointer = fromCentre(5, 4);
    // The first event came through the global monitor and this one through the local, yet the
    // stroke of 4 is measured between them: both share one last position.
    platform.deliver(MonitorKind::localPointerMoved);
    EXPECT_EQ(pet->take(), (Lines{"direction center", "petting 4", "direction center"}));
}

// Under Wayland the position may be an estimate: it turns the eyes, but strokes are measured
// between real positions only.
TEST(PointerMoved, AnEstimatedPositionTurnsTheEyesButNeverStrokes) {
    VirtualLoop loop;
    FakeInputPlatform platform;
    auto pet = std::make_shared<RecordingPetInput>();
    auto tracker = GlobalEventTracker::create(pet, platform, loop);
    tracker->startTracking();
    const auto moveTo = [&](Point p, bool estimated) {
        platform.pointer = p;
        platform.estimated = estimated;
        platform.deliver(MonitorKind::globalPointerMoved);
    };

    moveTo(fromCentre(0, 10), false);
    moveTo(fromCentre(0, 20), true);
    // Real again, but the position before it was an estimate, so no stroke is measured: neither 5
    // from that estimate nor 15 from the real (0, 10).
    moveTo(fromCentre(0, 25), false);
    // The first step with a real position at both ends: 30 - 25 gives petting 5.
    moveTo(fromCentre(0, 30), false);
    // Outside the circle even an estimate ends the petting and sets the direction.
    moveTo(fromCentre(0, 100), true);
    EXPECT_EQ(pet->take(), (Lines{"direction center", "direction center", "direction center", "petting 5",
                                  "direction center", "stopPetting", "direction up"}));
}

TEST(PointerMoved, WithThePanelGoneNothingIsCalledAndTheLastPositionStays) {
    VirtualLoop loop;
    FakeInputPlatform platform;
    auto pet = std::make_shared<RecordingPetInput>();
    auto tracker = GlobalEventTracker::create(pet, platform, loop);
    tracker->startTracking();
    platform.pointer = fromCentre(0, 100);
    platform.deliver(MonitorKind::globalPointerMoved);
    // Clears the calls made while the panel was there, so the check for emptiness covers only the
    // events after it has gone.
    pet->take();

    platform.panel.reset();
    platform.pointer = fromCentre(0, 10);
    platform.deliver(MonitorKind::globalPointerMoved);
    platform.deliver(MonitorKind::localPointerMoved);
    EXPECT_TRUE(pet->calls.empty());
    // The events without a panel leave no trace: their position (0, 10) is not stored either.
    EXPECT_EQ(tracker->lastMouseLoc(), fromCentre(0, 100));
}

struct AngleCase {
    const char* name;
    // In radians, counter-clockwise from the right, between minus pi and pi.
    double angle;
    Direction expected;
};

class AngleToDirection : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleToDirection, QuantisesIntoEightSectorsWithBoundariesGoingCounterClockwise) {
    EXPECT_EQ(testing::directionName(GlobalEventTracker::angleToDirection(GetParam().angle)),
              testing::directionName(GetParam().expected));
}

// Odd multiples of this are the sector boundaries, even ones the sector centres. A boundary
// belongs to the sector on its counter-clockwise side: 22.5° is upRight, while -22.5° is still
// right. The left sector lies across the point where the angle wraps, so pi and minus pi must both
// give left.
constexpr double eighth = M_PI / 8;  // 22.5°, half a sector
// Large against the rounding error of a double near pi, about 4e-16, and small against a sector,
// so subtracting it lands clearly on the other side of a boundary.
constexpr double tiny = 1e-9;

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleToDirection,
    ::testing::Values(AngleCase{"Zero", 0, Direction::right},
                      AngleCase{"PlusHalfSector", eighth, Direction::upRight},
                      AngleCase{"JustBelowPlusHalfSector", eighth - tiny, Direction::right},
                      AngleCase{"MinusHalfSector", -eighth, Direction::right},
                      AngleCase{"JustBelowMinusHalfSector", -eighth - tiny, Direction::downRight},
                      AngleCase{"At67_5", 3 * eighth, Direction::up},
                      AngleCase{"At112_5", 5 * eighth, Direction::upLeft},
                      AngleCase{"At157_5", 7 * eighth, Direction::left},
                      AngleCase{"JustBelow157_5", 7 * eighth - tiny, Direction::upLeft},
                      AngleCase{"AtMinus67_5", -3 * eighth, Direction::downRight},
                      AngleCase{"AtMinus112_5", -5 * eighth, Direction::down},
                      AngleCase{"AtMinus157_5", -7 * eighth, Direction::downLeft},
                      AngleCase{"JustBelowMinus157_5", -7 * eighth - tiny, Direction::left},
                      AngleCase{"Pi", M_PI, Direction::left},
                      AngleCase{"MinusPi", -M_PI, Direction::left},
                      AngleCase{"Diagonal45", 2 * eighth, Direction::upRight},
                      AngleCase{"DiagonalMinus135", -6 * eighth, Direction::downLeft}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
