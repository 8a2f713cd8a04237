/*
 * Feeds the evdev source broken, cut, lost and excessive input through fake devices and checks
 * that it recovers. The tests share one pattern: start with some devices, send events or script a
 * failure, wake the source, then compare its counts of presses, releases and moves. Most also
 * check that good input arriving after the trouble still counts, since ignoring bad data must not
 * stop the reading.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/backends/evdev/FakeDevices.h"

namespace whiskora {
namespace {

using namespace testing;
using Access = whiskora::KeyboardAccess;

using EvdevBadInput = FakeDevicesTest;

struct FailureCase {
    const char* name;
    // 0: the writer goes away, so the reader meets the end of the file.
    int readError;
};

// WithParamInterface adds the parameter to a fixture that is already a test class; TestWithParam
// would bring in a second Test base.
class DeviceFailure : public EvdevBadInput, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceFailure, DropsTheDeviceQuietlyWithoutSpinning) {
    devices.startWith({{"event0", keyboard}, {"event1", pointer}});
    devices.send("event0", key(KEY_A, 1));
    ASSERT_TRUE(devices.wake());

    if (GetParam().readError) {
        devices.script("event0").readError = GetParam().readError;
        // The event makes the device readable, so the source tries to read and meets the scripted
        // error. The press of B is therefore never counted, and the count below stays at 1.
        devices.send("event0", key(KEY_B, 1));
    } else {
        devices.disconnect("event0");
    }
    ASSERT_TRUE(devices.wake());

    EXPECT_FALSE(devices.hasPending()) << "a failed device must not keep waking the program";
    // event0 was the only keyboard; the pointer that remains does not count as one.
    EXPECT_EQ(devices.source().keyboardAccess(), Access::absent);
    EXPECT_EQ(devices.files().openCount(), 1u);
    EXPECT_EQ(devices.source().keyDownCount(), 1u);
    devices.send("event1", key(BTN_LEFT, 1) + key(BTN_LEFT, 0));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.leftReleases, 1) << "the other devices carry on";
}

INSTANTIATE_TEST_SUITE_P(Failures, DeviceFailure,
                         ::testing::Values(FailureCase{"VanishedMidRead", ENODEV}, FailureCase{"ReadError", EIO},
                                           FailureCase{"EndOfFile", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvdevBadInput, EventsCutShortByAReadAreCompletedByTheNext) {
    devices.startWith({{"event0", keyboard}});
    Events presses;
    // No releases in between: three presses in a row of the same key still count as three.
    for (int i = 0; i < 3; ++i) presses = presses + key(KEY_A, 1);
    const std::vector<unsigned char> bytes = bytesOf(presses);
    // Each press is a key event then a report: its key event is whole 24 bytes in.
    const std::size_t pressSize = 2 * sizeof(input_event);

    for (std::size_t sent = 0; sent < bytes.size();) {
        // Seven does not divide the event size, so the cuts fall at changing places inside the
        // events.
        const std::size_t piece = std::min<std::size_t>(7, bytes.size() - sent);
        devices.write("event0", {bytes.begin() + sent, bytes.begin() + sent + piece});
        sent += piece;
        ASSERT_TRUE(devices.wake());
        // Counts the presses whose key event has fully arrived, even if their report has not. With
        // 24-byte events this is (sent + 24) / 48: 21 bytes give 0, 28 give 1, 70 still 1 and 77
        // give 2.
        const std::size_t whole = (sent + pressSize - sizeof(input_event)) / pressSize;
        ASSERT_EQ(devices.source().keyDownCount(), whole) << "after " << sent << " bytes";
    }
    EXPECT_EQ(devices.source().keyDownCount(), 3u);
}

TEST_F(EvdevBadInput, MalformedEventsAreIgnored) {
    devices.startWith({{"event0", keyboard}, {"event1", pointer}});
    // Mixes key values other than press, release and repeat, codes beyond the known range, unknown
    // types and a motion of zero. Both devices get it, as a keyboard and a pointer care about
    // different events.
    const Events garbage{event(EV_KEY, KEY_A, 7),         event(EV_KEY, KEY_A, -1),       event(EV_KEY, 0xffff, 1),
                         event(EV_KEY, BTN_LEFT, 9),       event(0x7f, KEY_A, 1),          event(EV_REL, 0xffff, 5),
                         event(EV_ABS, ABS_MAX + 1, 3),    event(EV_SYN, 0x99, 1),         event(EV_MSC, MSC_SCAN, 4),
                         event(EV_REL, REL_X, 0),          report()};
    devices.send("event0", garbage);
    devices.send("event1", garbage);
    // A whole number of events, so the stream stays aligned and the real press after it can be
    // recognised.
    devices.write("event0", std::vector<unsigned char>(40 * sizeof(input_event), 0xff));
    devices.send("event0", key(KEY_A, 1));
    devices.drain();
    EXPECT_EQ(devices.source().keyDownCount(), 1u);
    EXPECT_EQ(devices.moves, 0);
    EXPECT_EQ(devices.leftReleases, 0);
}

TEST_F(EvdevBadInput, WhatFollowsDroppedEventsIsSkippedToTheNextReport) {
    devices.startWith({{"event0", keyboard}});
    // The skipping ends at the report that belongs to A. B comes after it and is counted.
    devices.send("event0", Events{event(EV_SYN, SYN_DROPPED, 0)} + key(KEY_A, 1) + key(KEY_B, 1));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), 1u) << "the press in the report cut by the drop is not trusted";
}

TEST_F(EvdevBadInput, AButtonLetGoWhileEventsWereDroppedIsReleased) {
    devices.startWith({{"event1", pointer}});
    devices.send("event1", key(BTN_LEFT, 1));
    ASSERT_TRUE(devices.wake());

    // The device, asked after the drop, holds nothing any more.
    devices.script("event1").held = std::bitset<KEY_CNT>();
    // The release lies between the drop and the report, so it is skipped like any other event
    // there. The one release expected below has to come from asking the device what it still
    // holds.
    devices.send("event1", Events{event(EV_SYN, SYN_DROPPED, 0), event(EV_KEY, BTN_LEFT, 0), report()});
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.leftReleases, 1);
    devices.send("event1", motion(1, 1));
    ASSERT_TRUE(devices.wake());
    // Moves are not counted while the button is held, so this also shows that the held state was
    // cleared.
    EXPECT_EQ(devices.moves, 1) << "the drag is over";
}

TEST_F(EvdevBadInput, AFloodOfPressesIsCountedInBoundedWakeUpsWhileOtherDevicesAreServed) {
    constexpr std::uint32_t presses = 100000;
    devices.startWith({{"event0", keyboard}, {"event1", keyboard}});
    Events one = key(KEY_A, 1) + key(KEY_A, 0);
    std::vector<unsigned char> burst;
    burst.reserve(presses * bytesOf(one).size());
    for (std::uint32_t i = 0; i < presses; ++i) {
        const auto bytes = bytesOf(one);
        burst.insert(burst.end(), bytes.begin(), bytes.end());
    }
    // Bytes scripted here are read ahead of what is sent, so the source finds the whole flood
    // waiting at once.
    devices.script("event0").burst = std::move(burst);
    devices.send("event0", Events{report()});  // makes the device readable; the burst comes first
    devices.send("event1", key(KEY_B, 1));

    ASSERT_TRUE(devices.wake());
    EXPECT_TRUE(devices.hasPending()) << "one wake-up takes a bounded share of the flood";
    EXPECT_LT(devices.source().keyDownCount(), presses);
    EXPECT_GE(devices.drain(), 10);
    // The extra one is the press of B on the second keyboard. The flood's releases add nothing.
    EXPECT_EQ(devices.source().keyDownCount(), presses + 1);
    EXPECT_FALSE(devices.hasPending());
}

TEST_F(EvdevBadInput, AfterMoreFolderChangesThanAreKeptTheFolderIsLookedAtAgain) {
    std::ifstream limitFile("/proc/sys/fs/inotify/max_queued_events");
    int limit = 0;
    // Without a readable limit the overflow cannot be forced, and a very large one would make the
    // loop below too slow.
    if (!(limitFile >> limit) || limit <= 0 || limit > 1000000) GTEST_SKIP() << "no inotify queue limit to pass";

    devices.startWith({{"event0", keyboard}, {"event1", pointer}});
    // Alternate between two nodes: the kernel merges a change repeated on one.
    for (int i = 0; i <= limit; ++i) {
        // For i from 0 to 3 this sets event1 to 0600, event0 to 0600, event1 to 0640 and event0 to
        // 0640, and so on. Neighbouring changes never touch the same node, and the loop makes
        // limit + 1 of them, one more than the queue holds.
        ASSERT_EQ(chmod(devices.pathOf(i % 2 ? "event0" : "event1").c_str(), i % 4 < 2 ? 0600 : 0640), 0);
    }
    // Both are lost in the overflow; only looking again finds them.
    devices.unplug("event0");
    devices.plug("event5", keyboard);
    devices.drain();

    // The new keyboard has taken the place of the unplugged one, so the two open files are event1
    // and event5.
    EXPECT_EQ(devices.source().keyboardAccess(), Access::reading);
    EXPECT_EQ(devices.files().openCount(), 2u);
    devices.connect("event5");
    devices.send("event5", key(KEY_A, 1));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), 1u);
}

}  // namespace
}  // namespace whiskora
