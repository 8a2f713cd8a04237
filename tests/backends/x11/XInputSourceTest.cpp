#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include "backends/x11/XInputSource.h"
#include "harness/BareServerTest.h"
#include "harness/Waiting.h"

namespace whiskora {
namespace {

// Real input synthesised with XTest on a private Xvfb, read back through the source.
class XInputSourceOnXvfb : public testing::BareServerTest {
protected:
    void SetUp() override {
        BareServerTest::SetUp();
        if (HasFatalFailure()) return;
        keycode = XKeysymToKeycode(client, XStringToKeysym("a"));
        openSource();
    }

    void openSource() {
        source = XInputSource::open(server.displayName().c_str());
        ASSERT_NE(source, nullptr);
        source->setHandlers({[this] { ++moves; }, [this] { ++leftReleases; }});
        keysAtOpen = source->keyDownCount();
        keysSent = 0;
    }

    void TearDown() override { source.reset(); }

    // Handles what arrives until the condition holds; false if it never does within 30 s.
    bool pumpUntil(const std::function<bool()>& condition) {
        return testing::pumpUntil(
            source->watchFd(), [this] { source->processPendingEvents(); }, condition, 30);
    }

    void tapKey() {
        XTestFakeKeyEvent(client, keycode, True, CurrentTime);
        XTestFakeKeyEvent(client, keycode, False, CurrentTime);
        ++keysSent;
    }
    void click(unsigned int button) {
        XTestFakeButtonEvent(client, button, True, CurrentTime);
        XTestFakeButtonEvent(client, button, False, CurrentTime);
    }
    void moveBy(int dx, int dy) { XTestFakeRelativeMotionEvent(client, dx, dy, CurrentTime); }
    // A key press as a marker: once it has been counted, everything sent before it has arrived.
    bool settle() {
        tapKey();
        XSync(client, False);
        return pumpUntil([&] { return source->keyDownCount() - keysAtOpen == keysSent; });
    }

    // What `xmodmap -e 'pointer = ...'` sets: the pointer's map for its first three buttons.
    void setPointerMap(bool swapped) {
        unsigned char map[32];
        const int count = XGetPointerMapping(client, map, sizeof map);
        map[0] = swapped ? 3 : 1;
        map[2] = swapped ? 1 : 3;
        ASSERT_EQ(XSetPointerMapping(client, map, count), MappingSuccess);
    }

    // What a per-device left-handed setting changes: the map of the device XTest presses with.
    void setXTestDeviceMap(bool swapped) {
        int count = 0;
        XIDeviceInfo* devices = XIQueryDevice(client, XIAllDevices, &count);
        int id = -1;
        for (int i = 0; i < count; ++i) {
            if (devices[i].use == XISlavePointer && std::string(devices[i].name).find("XTEST") != std::string::npos)
                id = devices[i].deviceid;
        }
        XIFreeDeviceInfo(devices);
        ASSERT_GE(id, 0) << "no XTest pointer";
        XDevice* device = XOpenDevice(client, static_cast<XID>(id));
        ASSERT_NE(device, nullptr);
        unsigned char map[32];
        const int buttons = XGetDeviceButtonMapping(client, device, map, sizeof map);
        map[0] = swapped ? 3 : 1;
        map[2] = swapped ? 1 : 3;
        EXPECT_EQ(XSetDeviceButtonMapping(client, device, map, buttons), MappingSuccess);
        XCloseDevice(client, device);
    }

    std::unique_ptr<XInputSource> source;
    KeyCode keycode = 0;
    std::uint32_t keysAtOpen = 0;
    std::uint32_t keysSent = 0;
    int moves = 0;
    int leftReleases = 0;
};

TEST_F(XInputSourceOnXvfb, IsGrantedWhereTheServerOffersRawEvents) { EXPECT_TRUE(source->isGranted()); }

TEST_F(XInputSourceOnXvfb, CountsKeyPressesButNotReleases) {
    const std::uint32_t before = source->keyDownCount();
    for (int i = 0; i < 3; ++i) tapKey();
    ASSERT_TRUE(settle());
    EXPECT_EQ(source->keyDownCount() - before, 3u + 1) << "three keys and the marker";
}

TEST_F(XInputSourceOnXvfb, ReportsPointerMovesButNotDrags) {
    moveBy(5, 0);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return moves > 0; }));

    moves = 0;
    XTestFakeButtonEvent(client, Button1, True, CurrentTime);
    for (int i = 0; i < 4; ++i) moveBy(3, 3);
    XTestFakeButtonEvent(client, Button1, False, CurrentTime);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return leftReleases == 1; }));
    EXPECT_EQ(moves, 0) << "motion with the button held is a drag";

    moveBy(0, -5);
    XSync(client, False);
    EXPECT_TRUE(pumpUntil([&] { return moves > 0; }));
}

TEST_F(XInputSourceOnXvfb, OnlyTheLeftButtonsReleaseIsReported) {
    click(Button3);
    click(Button2);
    click(Button1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(leftReleases, 1);
}

struct ButtonMaps {
    const char* name;
    bool pointerSwapped;
    bool deviceSwapped;
};

TEST_F(XInputSourceOnXvfb, TheLeftButtonIsTheOneTheButtonMapsMakeButtonOne) {
    // Changed one after the other while the source runs; swapped twice is back to the start.
    const ButtonMaps rows[] = {{"as shipped", false, false},
                               {"xmodmap pointer = 3 2 1", true, false},
                               {"both swapped", true, true},
                               {"the device's own map swapped", false, true},
                               {"as shipped again", false, false}};
    for (const ButtonMaps& maps : rows) {
        SCOPED_TRACE(maps.name);
        setPointerMap(maps.pointerSwapped);
        setXTestDeviceMap(maps.deviceSwapped);
        const bool swapped = maps.pointerSwapped != maps.deviceSwapped;
        const unsigned int primary = swapped ? Button3 : Button1;
        const unsigned int secondary = swapped ? Button1 : Button3;

        const int before = leftReleases;
        click(secondary);
        ASSERT_TRUE(settle());
        EXPECT_EQ(leftReleases, before) << "the secondary button's release";
        click(primary);
        ASSERT_TRUE(settle());
        EXPECT_EQ(leftReleases, before + 1) << "the primary button's release";
    }
}

TEST_F(XInputSourceOnXvfb, AButtonHeldAtStartIsLetGoOfWithASwappedMap) {
    setPointerMap(true);
    // Physically the first button, for applications the third: held while the source opens.
    XTestFakeButtonEvent(client, Button1, True, CurrentTime);
    XSync(client, False);
    openSource();

    XTestFakeButtonEvent(client, Button1, False, CurrentTime);
    ASSERT_TRUE(settle());
    moves = 0;
    moveBy(4, 4);
    XSync(client, False);
    EXPECT_TRUE(pumpUntil([&] { return moves > 0; })) << "nothing is held any more: this is a move";
}

TEST_F(XInputSourceOnXvfb, OneReadHandlesABurstAndANothingToReadReportsNothing) {
    EXPECT_FALSE(source->processPendingEvents()) << "nothing has come";
    const std::uint32_t before = source->keyDownCount();
    for (int i = 0; i < 5; ++i) tapKey();
    moveBy(3, 0);
    XSync(client, False);
    ASSERT_TRUE(testing::waitUntil([&] {
        pollfd readable{source->watchFd(), POLLIN, 0};
        return ::poll(&readable, 1, 0) == 1;
    }));
    // Everything was sent before the read: one call takes all of it.
    EXPECT_TRUE(source->processPendingEvents());
    EXPECT_EQ(source->keyDownCount() - before, 5u);
    EXPECT_EQ(moves, 1) << "a run of movements is one report";
    EXPECT_FALSE(source->processPendingEvents());
}

// Paced as away from the cat: the first movement is reported at once, the next at the poll, which
// then asks where the pointer is at each poll instead of having every movement sent.
class XInputSourceAskingOnXvfb : public XInputSourceOnXvfb {
protected:
    using Position = std::pair<int, int>;

    void SetUp() override {
        XInputSourceOnXvfb::SetUp();
        if (HasFatalFailure()) return;
        source->setHandlers({[this] {
                                 const auto position = source->pointerPosition();
                                 reports.push_back(position ? Position{position->x, position->y} : Position{-1, -1});
                             },
                             [this] { ++leftReleases; }});
        source->pacePointer([this] { return mayWait; });
        XTestFakeMotionEvent(client, 0, 100, 100, CurrentTime);
        XSync(client, False);
        ASSERT_TRUE(pumpUntil([&] { return reports.size() == 1; })) << "the first movement at once";
        moveBy(5, 0);
        ASSERT_TRUE(settle());
        ASSERT_EQ(reports.size(), 1u) << "the next waits for the poll";
        source->polled();
        ASSERT_EQ(reports, (std::vector<Position>{{100, 100}, {105, 100}}));
        // A round trip on the source's connection: the server has taken the selection without
        // movements before this client moves the pointer again.
        ASSERT_TRUE(source->pointerPosition());
    }

    bool mayWait = true;
    std::vector<Position> reports;
};

TEST_F(XInputSourceAskingOnXvfb, EachPollAsksAndMovementsAreSentAgainOnceThePointerMayNotWait) {
    // Not sent: a movement made now is found by the poll, though the pointer is on the cat by then.
    mayWait = false;
    moveBy(5, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports.size(), 2u);
    source->polled();
    EXPECT_EQ(reports.back(), (Position{110, 100}));

    // On the cat every movement is taken as it comes again.
    const std::size_t before = reports.size();
    moveBy(0, 5);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return reports.size() > before; }));
    EXPECT_EQ(reports.back(), (Position{110, 105}));
}

TEST_F(XInputSourceAskingOnXvfb, TwoPollsThatFindThePointerAtRestHaveMovementsSentAgain) {
    // A drag is no movement, asked for or sent.
    XTestFakeButtonEvent(client, Button1, True, CurrentTime);
    moveBy(3, 3);
    ASSERT_TRUE(settle());
    source->polled();
    XTestFakeButtonEvent(client, Button1, False, CurrentTime);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return leftReleases == 1; }));
    EXPECT_EQ(reports.size(), 2u);

    // At rest for one poll only: still asked for.
    source->polled();
    EXPECT_EQ(reports.size(), 2u) << "nothing moved";
    moveBy(0, 5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(reports.size(), 2u) << "not sent";
    source->polled();
    EXPECT_EQ(reports.back(), (Position{108, 108}));

    source->polled();
    source->polled();
    EXPECT_EQ(reports.size(), 3u) << "nothing moved";
    moveBy(0, 5);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return reports.size() == 4; })) << "sent, and reported at once after quiet polls";
    EXPECT_EQ(reports.back(), (Position{108, 113}));
}

TEST_F(XInputSourceOnXvfb, WhatArrivesDuringAReportsRoundTripIsHandledBeforeTheReadEnds) {
    // The report asks where the pointer is; the key pressed meanwhile comes in with the answer.
    source->setHandlers({[this] {
                             if (++moves > 1) return;
                             tapKey();
                             XSync(client, False);
                             EXPECT_TRUE(source->pointerPosition());
                         },
                         {}});
    moveBy(5, 0);
    XSync(client, False);
    ASSERT_TRUE(pumpUntil([&] { return moves > 0; }));
    EXPECT_EQ(source->keyDownCount() - keysAtOpen, keysSent) << "the key read with the answer waits for no wake-up";
}

TEST_F(XInputSourceOnXvfb, KeepsSeeingInputWhileAnotherClientHoldsAGrab) {
    const Window root = DefaultRootWindow(client);
    ASSERT_EQ(XGrabPointer(client, root, False, PointerMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                           None, None, CurrentTime),
              GrabSuccess);
    ASSERT_EQ(XGrabKeyboard(client, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    const std::uint32_t before = source->keyDownCount();

    moveBy(7, 7);
    tapKey();
    tapKey();
    ASSERT_TRUE(settle());
    EXPECT_GT(moves, 0);
    EXPECT_EQ(source->keyDownCount() - before, 2u + 1) << "two keys and the marker";
}

}  // namespace
}  // namespace whiskora
