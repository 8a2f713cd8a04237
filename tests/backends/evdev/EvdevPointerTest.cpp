/*
 * Checks how the evdev source turns raw pointer events into the two things it reports: moves and
 * releases of the left button. The handlers installed by FakeDevices::start add to devices.moves
 * and devices.leftReleases, and these totals run on through a test. Moves are counted per wake-up
 * and not per event, so what is sent between two wakes decides the expected number.
 */
#include <gtest/gtest.h>

#include "tests/backends/evdev/FakeDevices.h"

namespace whiskora {
namespace {

using namespace testing;

struct EvdevPointer : FakeDevicesTest {
    void sendAndWake(const std::string& name, const Events& events) {
        devices.send(name, events);
        // A failed ASSERT leaves only this helper; the calling test goes on and its own
        // expectations then fail as well.
        ASSERT_TRUE(devices.wake());
    }
};

TEST_F(EvdevPointer, OnlyTheLeftButtonsReleaseIsReported) {
    devices.startWith({{"event1", pointer}});
    sendAndWake("event1", key(BTN_RIGHT, 1) + key(BTN_RIGHT, 0) + key(BTN_MIDDLE, 1) + key(BTN_MIDDLE, 0));
    EXPECT_EQ(devices.leftReleases, 0);
    sendAndWake("event1", key(BTN_LEFT, 1) + key(BTN_LEFT, 0));
    EXPECT_EQ(devices.leftReleases, 1);
}

TEST_F(EvdevPointer, ARunOfMotionIsOneMoveAndScrollingIsNone) {
    devices.startWith({{"event1", pointer}});
    // Three reports read in one wake-up make one move. The wheel events below are EV_REL too, so
    // the type alone does not make something motion.
    sendAndWake("event1", motion(1, 0) + motion(2, 2) + motion(0, -3));
    EXPECT_EQ(devices.moves, 1);
    sendAndWake("event1", Events{event(EV_REL, REL_WHEEL, 1), event(EV_REL, REL_HWHEEL, -1), report()});
    EXPECT_EQ(devices.moves, 1);
}

TEST_F(EvdevPointer, ATouchpadMovesTheAbsoluteWay) {
    devices.startWith({{"event1", pointer}});
    // Two reports, one for each axis, still make one move. BTN_TOUCH goes down first, but it must
    // not count as a held button, or the motion would be taken for a drag.
    sendAndWake("event1", Events{event(EV_KEY, BTN_TOUCH, 1), event(EV_ABS, ABS_X, 1200), report(),
                                 event(EV_ABS, ABS_Y, 800), report()});
    EXPECT_EQ(devices.moves, 1);
    EXPECT_EQ(devices.leftReleases, 0);
}

TEST_F(EvdevPointer, MotionWithAButtonHeldIsADrag) {
    devices.startWith({{"event1", pointer}});
    sendAndWake("event1", motion(1, 1) + key(BTN_LEFT, 1) + motion(3, 3) + motion(3, 3));
    EXPECT_EQ(devices.moves, 1) << "only the motion before the press";
    sendAndWake("event1", motion(3, 3));
    EXPECT_EQ(devices.moves, 1);
    // The release comes before the motion in the same batch, so the order of events has to be
    // kept: the drag ends first and the motion then counts, taking moves from 1 to 2.
    sendAndWake("event1", key(BTN_LEFT, 0) + motion(1, 0));
    EXPECT_EQ(devices.leftReleases, 1);
    EXPECT_EQ(devices.moves, 2);
}

TEST_F(EvdevPointer, MotionOnTwoDevicesInOneWakeIsOneMove) {
    devices.startWith({{"event1", pointer}, {"event2", pointer}});
    devices.send("event1", motion(1, 0));
    devices.send("event2", motion(0, 1));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.moves, 1);
}

TEST_F(EvdevPointer, AButtonHeldWhenTheDeviceIsOpenedMakesADrag) {
    devices.plug("event1", pointer);
    // The press happened before the source opened the device, so no event will ever tell of it;
    // the source has to ask for the held buttons when it opens the node.
    devices.script("event1").held = std::bitset<KEY_CNT>().set(BTN_LEFT);
    devices.start();
    devices.connect("event1");
    sendAndWake("event1", motion(2, 2) + key(BTN_LEFT, 0));
    EXPECT_EQ(devices.moves, 0);
    EXPECT_EQ(devices.leftReleases, 1);
}

TEST_F(EvdevPointer, AMouseUnpluggedMidDragLetsGoOfItsButtons) {
    devices.startWith({{"event1", pointer}, {"event2", pointer}});
    sendAndWake("event1", key(BTN_LEFT, 1));
    devices.unplug("event1");
    ASSERT_TRUE(devices.wake());

    // If the vanished mouse's left button still counted as held, this motion on the other mouse
    // would be a drag and moves would stay 0.
    sendAndWake("event2", motion(4, 0));
    EXPECT_EQ(devices.moves, 1);
    EXPECT_EQ(devices.leftReleases, 0) << "an unplugged button is not a release";
}

}  // namespace
}  // namespace whiskora
