/*
 * Checks that the libinput source carries pointer motion into a PointerEstimate and reports moves
 * and left releases, for mice and for touchpads. Each test adds its devices, opens the source and
 * hands it the estimate through moveEstimate before sending anything. It then waits with readUntil
 * until the estimate or the counters moves and leftReleases show the effect. Estimate and counters
 * are checked separately, because a drag changes the first without counting as a move.
 */
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include "input/PointerEstimate.h"
#include "tests/backends/libinput/LibinputTesting.h"

namespace whiskora {
namespace {

using testing::button;
using testing::FakeInputDevices;
using testing::fingerDown;
using testing::fingerMove;
using testing::fingerUp;
using testing::motion;
using Kind = FakeInputDevices::Kind;

class LibinputPointer : public testing::FakeDevicesTest {
protected:
    void SetUp() override {
        estimate.setScreens({{0, 0, 1920, 1080}});
        // A known starting position well inside the single screen, so that motion in any direction
        // has room before it meets an edge.
        estimate.readX({500, 500});
    }

    PointerEstimate estimate;
};

TEST_F(LibinputPointer, MotionMovesTheEstimateAndOnlyTheLeftReleaseIsReported) {
    const auto mouse = devices.add(Kind::mouse);
    open();
    ASSERT_TRUE(source->moveEstimate(estimate));
    ASSERT_TRUE(devices.send(mouse, motion(10, 0) + motion(10, 0)));
    // The wait asks for more than half of the 20 units sent, not for an exact position, because
    // libinput's pointer acceleration scales what a mouse reports.
    ASSERT_TRUE(readUntil([&] { return moves > 0 && estimate.position()->x > 510; }));
    EXPECT_EQ(estimate.position()->y, 500) << "along x only";

    ASSERT_TRUE(devices.send(mouse, button(BTN_RIGHT, true) + button(BTN_RIGHT, false) + button(BTN_MIDDLE, true) +
                                        button(BTN_MIDDLE, false) + button(BTN_LEFT, true) + button(BTN_LEFT, false)));
    // The right and middle buttons are pressed and released ahead of the left one, so if their
    // releases were counted the total would already be above 1 here.
    ASSERT_TRUE(readUntil([&] { return leftReleases > 0; }));
    EXPECT_EQ(leftReleases, 1);
}

TEST_F(LibinputPointer, MotionWithAButtonHeldIsADragUntilItsMouseIsUnplugged) {
    const auto dragging = devices.add(Kind::mouse);
    const auto other = devices.add(Kind::mouse);
    open();
    ASSERT_TRUE(source->moveEstimate(estimate));
    ASSERT_TRUE(devices.send(dragging, button(BTN_LEFT, true) + motion(0, 20) + motion(0, 20)));
    ASSERT_TRUE(readUntil([&] { return estimate.position()->y < 480; }));
    // The estimate has changed by now, so the motion was read; with the left button held it must
    // not be reported as a move.
    EXPECT_EQ(moves, 0) << "the pointer is dragging, not moving";

    // Its button goes with it: the other mouse moves the pointer again.
    devices.unplug(dragging);
    // Sent to a mouse that never had a button down. It counts as a move only if the held button
    // was forgotten along with the unplugged device.
    ASSERT_TRUE(devices.send(other, motion(5, 0)));
    ASSERT_TRUE(readUntil([&] { return moves > 0; }));
}

TEST_F(LibinputPointer, ATouchpadFingerMovesAndATapIsALeftRelease) {
    const auto touchpad = devices.add(Kind::touchpad);
    open();
    ASSERT_TRUE(source->moveEstimate(estimate));
    testing::InputEvents stroke = fingerDown(1000, 1000);
    // Ten steps of 40 take the finger from x 1000 to 1400 at a constant y, far enough to be motion
    // and not a tap.
    for (int step = 1; step <= 10; ++step) stroke = stroke + fingerMove(1000 + 40 * step, 1000);
    ASSERT_TRUE(devices.send(touchpad, stroke));
    ASSERT_TRUE(readUntil([&] { return moves > 0 && estimate.position()->x > 500; }));
    ASSERT_TRUE(devices.send(touchpad, fingerUp()));
    EXPECT_EQ(leftReleases, 0) << "a stroke is no tap";

    // Down and up at one spot with no movement between, which is what makes it a tap; no physical
    // button event is sent, so the left release has to come from libinput's tapping.
    ASSERT_TRUE(devices.send(touchpad, fingerDown(2000, 1200)));
    ASSERT_TRUE(devices.send(touchpad, fingerUp()));
    ASSERT_TRUE(readUntil([&] { return leftReleases == 1; }));
}

TEST_F(LibinputPointer, ATapReadOnlyLongAfterItsTimersRanOutIsStillALeftRelease) {
    const auto touchpad = devices.add(Kind::touchpad);
    open();
    ASSERT_TRUE(source->moveEstimate(estimate));
    // Read a quarter of a second late, beyond libinput's wait for a second tap.
    ASSERT_TRUE(devices.sendWhole(touchpad, fingerDown(2000, 1200) + fingerUp()));
    // The finger's touch and lift are sent together before any reading starts, so the source meets
    // a finished tap late and has to work from the events' own times. The pause between readings
    // is what sets this apart from the tap in the test above.
    ASSERT_TRUE(readEveryUntil(std::chrono::milliseconds(250), [&] { return leftReleases == 1; }));
}

}  // namespace
}  // namespace whiskora
