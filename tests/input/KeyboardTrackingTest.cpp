/*
 * Checks how the tracker turns a system-wide key counter and a set of event monitors into calls on
 * the pet. The tracker runs on a virtual loop against a fake platform: a test sets the counter or
 * delivers an event, moves time, and takes the calls the pet recorded. Starting reads the counter
 * once as a baseline, and each later poll hands on the increase since the highest count seen. The
 * last tests cover stopping, starting again and handlers that outlive the tracker.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "input/GlobalEventTracker.h"
#include "platform/testing/VirtualLoop.h"
#include "input/testing/FakeInputPlatform.h"
#include "engine/testing/RecordingPetInput.h"

namespace whiskora {
namespace {

using testing::FakeInputPlatform;
using testing::RecordingPetInput;
using Lines = std::vector<std::string>;

// The tracker is declared last and so destroyed first, while the loop and platform it was given
// still exist.
struct TrackerFixture : ::testing::Test {
    VirtualLoop loop;
    FakeInputPlatform platform;
    std::shared_ptr<RecordingPetInput> pet = std::make_shared<RecordingPetInput>();
    std::shared_ptr<GlobalEventTracker> tracker = GlobalEventTracker::create(pet, platform, loop);

    // Drops calls recorded earlier, lets exactly one poll interval pass and counts what arrives.
    // Anything but a keystroke in that time fails the test.
    int keystrokesInNextTick() {
        pet->take();
        loop.advance(GlobalEventTracker::keyboardPollInterval);
        const Lines calls = pet->take();
        for (const auto& call : calls) EXPECT_EQ(call, "keystroke");
        return static_cast<int>(calls.size());
    }
};

constexpr const char* granted = "Accessibility access checked: Granted.";
constexpr const char* notGranted =
    "Accessibility access not granted. Global event tracking (mouse + keyboard) requires permission.";

struct PermissionCase {
    const char* name;
    AccessPermission permission;
    // The lines printed for this permission, in order; the test adds the "print " that the fake
    // puts before them in its log.
    Lines permissionLines;
};

class StartTracking : public TrackerFixture, public ::testing::WithParamInterface<PermissionCase> {};

// A refused permission changes the printed lines and nothing else: the same four monitors and the
// poll are set up.
TEST_P(StartTracking, ReportsThePermissionAndInstallsEverythingInOrderEitherWay) {
    platform.permission = GetParam().permission;
    platform.keyCount = 41;
    tracker->startTracking();

    Lines expected{"permission"};
    for (const std::string& line : GetParam().permissionLines) expected.push_back("print " + line);
    for (const char* step : {"add globalPointerMoved", "add localPointerMoved",
                             "print Starting bulletproof keyboard counter...", "read counter", "add localKeyDown",
                             "add globalLeftMouseUp"}) {
        expected.emplace_back(step);
    }
    EXPECT_EQ(platform.log, expected);
    EXPECT_EQ(platform.installedCount(), 4u);
    EXPECT_EQ(tracker->lastKeyCount(), 41u) << "the baseline";
    EXPECT_EQ(keystrokesInNextTick(), 0) << "keys pressed before the start are never counted";
    // One read took the baseline and one came from the tick just passed.
    EXPECT_EQ(platform.counterReads, 2) << "the poll runs whether or not permission was granted";
}

INSTANTIATE_TEST_SUITE_P(
    Permission, StartTracking,
    ::testing::Values(PermissionCase{"Granted", {true, {}}, {granted}},
                      PermissionCase{"NotGranted", {false, {}}, {notGranted}},
                      PermissionCase{"NotGrantedWithTheWayToGrantIt", {false, "Join the group."},
                                     {notGranted, "Join the group."}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PollCase {
    const char* name;
    std::uint32_t baseline;
    std::vector<std::uint32_t> readings;  // one per tick
    std::vector<int> keystrokesPerTick;
    // The highest reading seen, which is not always the last one.
    std::uint32_t lastKeyCountAfter;
};

class KeyboardPoll : public TrackerFixture, public ::testing::WithParamInterface<PollCase> {};

// A reading at or below the last count gives no keystrokes and leaves that count as it was.
TEST_P(KeyboardPoll, HandsEveryIncreaseOnAsSingleKeystrokesWithinOneTick) {
    const PollCase& c = GetParam();
    platform.keyCount = c.baseline;
    tracker->startTracking();

    std::vector<int> perTick;
    for (std::uint32_t reading : c.readings) {
        platform.keyCount = reading;
        perTick.push_back(keystrokesInNextTick());
    }
    EXPECT_EQ(perTick, c.keystrokesPerTick);
    EXPECT_EQ(tracker->lastKeyCount(), c.lastKeyCountAfter);
}

// From a baseline of 10, the readings 7, 10, 12 give 0, 0 and 12 - 10 = 2 keystrokes, because the
// 7 does not lower the mark. From 0x7FFFFFFF to 0x80000001 is 2, where a signed comparison would
// see a fall. After a wrap the readings 0 and 1 lie below 0xFFFFFFFF, so they count as backwards
// and the mark stays at the top.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardPoll,
    ::testing::Values(PollCase{"Unchanged", 7, {7, 7}, {0, 0}, 7},
                      PollCase{"RisesByThreeInOneTick", 10, {13}, {3}, 13},
                      PollCase{"RisesByOneInFiveTicks", 0, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, 5},
                      PollCase{"BackwardsThenAboveTheLastSeen", 10, {7, 10, 12}, {0, 0, 2}, 12},
                      PollCase{"BackwardsThenUpButStillBelow", 10, {3, 8}, {0, 0}, 10},
                      PollCase{"ComparedUnsignedAcrossTheSignBit", 0x7FFFFFFFu, {0x80000001u}, {2}, 0x80000001u},
                      PollCase{"WrapToZeroCountsAsBackwards", 0xFFFFFFFEu, {0xFFFFFFFFu, 0u, 1u}, {1, 0, 0},
                               0xFFFFFFFFu}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrackerFixture, PollsEveryTenthOfASecondFromTheStart) {
    tracker->startTracking();
    platform.keyCount = 1;
    // The first poll is due at 0.1 s, not at the start, so a key pressed right away waits for it.
    loop.advance(0.099);
    EXPECT_TRUE(pet->calls.empty());
    loop.advance(0.001);
    EXPECT_EQ(pet->take(), Lines{"keystroke"});
}

TEST_F(TrackerFixture, KeysTypedWhileAPromptIsOpenArriveAsOneBurstAfterwards) {
    tracker->startTracking();
    loop.beginModal();
    platform.keyCount = 4;
    // Twenty poll intervals pass, but the prompt holds the poll back. The four keys are not lost,
    // as the counter keeps the total and the first poll afterwards sees a rise from 0 to 4.
    loop.advance(2.0);
    EXPECT_TRUE(pet->calls.empty());

    loop.endModal();
    loop.runUntilIdle();
    // Parentheses matter here: they make four copies of the string, one for each key.
    EXPECT_EQ(pet->take(), Lines(4, "keystroke"));
    EXPECT_EQ(tracker->lastKeyCount(), 4u);
    EXPECT_EQ(keystrokesInNextTick(), 0);
}

// One press therefore gives the pet two keystrokes, as the poll does not know of the one already
// reported.
TEST_F(TrackerFixture, AKeyInOurOwnWindowIsReportedAtOnceAndAgainByTheCounter) {
    tracker->startTracking();
    platform.printed.clear();

    platform.keyCount = 1;  // the same press also raises the system count
    platform.deliver(MonitorKind::localKeyDown);
    EXPECT_EQ(pet->take(), Lines{"keystroke"});
    EXPECT_EQ(platform.printed, Lines{"Local key down event captured."});
    EXPECT_EQ(keystrokesInNextTick(), 1);
}

TEST_F(TrackerFixture, ALeftButtonReleaseElsewhereStopsDraggingEachTime) {
    tracker->startTracking();
    platform.deliver(MonitorKind::globalLeftMouseUp);
    platform.deliver(MonitorKind::globalLeftMouseUp);
    EXPECT_EQ(pet->take(), (Lines{"stopDragging", "stopDragging"}));
}

TEST_F(TrackerFixture, StopTrackingRemovesWhatWasInstalledAndKeepsTheLastValues) {
    // Refusing one of the four monitors leaves three tokens, so the stop must cope with a gap in
    // what was installed.
    platform.refusedKinds = {MonitorKind::localKeyDown};
    platform.keyCount = 5;
    platform.pointer = {0, 0};
    tracker->startTracking();
    platform.deliver(MonitorKind::globalPointerMoved);
    platform.log.clear();
    platform.printed.clear();

    tracker->stopTracking();
    EXPECT_EQ(platform.log, (Lines{"remove globalPointerMoved", "remove localPointerMoved", "remove globalLeftMouseUp"}))
        << "a refused monitor has no token to remove";
    EXPECT_EQ(platform.installedCount(), 0u);
    EXPECT_TRUE(platform.printed.empty());
    EXPECT_EQ(tracker->lastKeyCount(), 5u);
    EXPECT_EQ(tracker->lastMouseLoc(), (Point{0, 0}));

    // The counter moves on to 9 after the stop; the single read counted below is the baseline, so
    // nobody looked.
    platform.keyCount = 9;
    loop.advance(1.0);
    EXPECT_EQ(platform.counterReads, 1) << "the poll is gone";
    pet->take();

    // The fake throws when a token is removed twice, so the first stop must also have made the
    // tracker forget its tokens.
    tracker->stopTracking();
    EXPECT_EQ(platform.removed.size(), 3u) << "a second stop finds nothing to remove";
}

TEST_F(TrackerFixture, StopWithNothingInstalledRemovesNothing) {
    tracker->stopTracking();
    EXPECT_TRUE(platform.log.empty());
}

TEST_F(TrackerFixture, TrackingCanStartAgainAfterAStopWithAFreshBaseline) {
    tracker->startTracking();
    tracker->stopTracking();
    // The counter rises by 30 while nothing is tracked. The second start takes 30 as its baseline,
    // so just the step to 31 counts.
    platform.keyCount = 30;
    tracker->startTracking();
    EXPECT_EQ(platform.installedCount(), 4u);
    EXPECT_EQ(tracker->lastKeyCount(), 30u);
    platform.keyCount = 31;
    EXPECT_EQ(keystrokesInNextTick(), 1) << "one poll, not two";
}

TEST_F(TrackerFixture, OnceTheTrackerIsGoneItsMonitorsAndPollDoNothing) {
    tracker->startTracking();
    // Copies of the handlers, still callable after the tracker has gone.
    const auto handlers = platform.handlers();
    ASSERT_EQ(handlers.size(), 4u);
    const int readsBefore = platform.counterReads;
    platform.log.clear();

    // Gives up the fixture's reference. The copied handlers and the scheduled poll must not keep
    // the tracker alive, or the calls below would still reach the pet. The empty log also shows
    // that destruction, unlike stopTracking(), removes no monitors.
    tracker.reset();
    // Changes what the poll and the pointer handlers would read, so that any of them still at work
    // would have something to report.
    platform.keyCount = 3;
    platform.pointer = {560, 580};
    for (const auto& handler : handlers) handler();
    loop.advance(1.0);

    EXPECT_TRUE(pet->calls.empty());
    EXPECT_EQ(platform.counterReads, readsBefore);
    EXPECT_TRUE(platform.log.empty()) << "nothing printed, nothing removed";
}

}  // namespace
}  // namespace whiskora
