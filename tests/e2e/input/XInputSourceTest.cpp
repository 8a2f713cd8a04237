/*
 * Checks which keyboard and pointer input XInputSource reports, using a real X server. Each test
 * has two connections to its own Xvfb: driver synthesises events with XTest, and source receives
 * them. Nothing arrives by itself: requests must be flushed from driver, usually by XSync, and
 * pumpUntil() must then let source process them, which updates its key count or runs the handlers
 * that raise moves and leftReleases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <poll.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "input/x11/XInputSource.h"
#include "tests/e2e/input/VirtualDisplay.h"

namespace whiskora {
namespace {

// Real input synthesised with XTest on a private Xvfb, read back through the source.
class XInputSourceOnXvfb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(server.name().empty()) << "Xvfb did not start";
        driver = XOpenDisplay(server.name().c_str());
        ASSERT_NE(driver, nullptr);
        source = XInputSource::open(server.name().c_str());
        ASSERT_NE(source, nullptr);
        source->setHandlers({[this] { ++moves; }, [this] { ++leftReleases; }});
        keycode = XKeysymToKeycode(driver, XStringToKeysym("a"));
    }

    // GoogleTest runs this even when an assertion in SetUp failed, so driver and source may still
    // be null. Both connections close before the server member is destroyed.
    void TearDown() override {
        source.reset();
        if (driver) XCloseDisplay(driver);
    }

    // Handles what arrives until the condition holds; false if it never does within 30 s.
    bool pumpUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Handles what is already waiting before the first check, so a condition that is met by
        // now returns without polling.
        source->processPendingEvents();
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd fd{source->connectionFd(), POLLIN, 0};
            // The 50 ms limit brings the loop back to the deadline check even if the connection
            // stays silent.
            poll(&fd, 1, 50);
            source->processPendingEvents();
        }
        return true;
    }

    // Only queues the two events in driver's output buffer; a later XSync, such as the one in
    // settle(), sends them to the server.
    void tapKey() {
        XTestFakeKeyEvent(driver, keycode, True, CurrentTime);
        XTestFakeKeyEvent(driver, keycode, False, CurrentTime);
    }
    void click(unsigned int button) {
        XTestFakeButtonEvent(driver, button, True, CurrentTime);
        XTestFakeButtonEvent(driver, button, False, CurrentTime);
    }
    void moveBy(int dx, int dy) { XTestFakeRelativeMotionEvent(driver, dx, dy, CurrentTime); }
    // A left click as a marker: once its release has arrived, so has everything sent before it.
    bool settle() {
        // Taken before the click, so the wait is for one release more than now. The comparison is
        // exact: an unexpected extra release handled in the same pass would overshoot and make
        // settle() time out.
        const int expected = leftReleases + 1;
        click(Button1);
        XSync(driver, False);
        return pumpUntil([&] { return leftReleases == expected; });
    }

    testing::VirtualDisplay server;
    Display* driver = nullptr;
    std::unique_ptr<XInputSource> source;
    KeyCode keycode = 0;
    int moves = 0;
    int leftReleases = 0;
};

TEST_F(XInputSourceOnXvfb, IsGrantedWhereTheServerOffersRawEvents) { EXPECT_TRUE(source->isGranted()); }

TEST_F(XInputSourceOnXvfb, CountsKeyPressesButNotReleases) {
    const std::uint32_t before = source->keyDownCount();
    // Three taps make six key events; a difference of 3 shows that only the presses count.
    for (int i = 0; i < 3; ++i) tapKey();
    ASSERT_TRUE(settle());
    EXPECT_EQ(source->keyDownCount() - before, 3u);
}

TEST_F(XInputSourceOnXvfb, ReportsPointerMovesButNotDrags) {
    moveBy(5, 0);
    XSync(driver, False);
    ASSERT_TRUE(pumpUntil([&] { return moves > 0; }));

    // Clears the count from the free move, so that whatever is counted next must come from the
    // drag.
    moves = 0;
    XTestFakeButtonEvent(driver, Button1, True, CurrentTime);
    for (int i = 0; i < 4; ++i) moveBy(3, 3);
    XTestFakeButtonEvent(driver, Button1, False, CurrentTime);
    XSync(driver, False);
    // The drag's own release serves as the marker here: it was sent after the four motions, so
    // once it is counted they have been handled too.
    ASSERT_TRUE(pumpUntil([&] { return leftReleases == 1; }));
    EXPECT_EQ(moves, 0) << "motion with the button held is a drag";

    moveBy(0, -5);
    XSync(driver, False);
    EXPECT_TRUE(pumpUntil([&] { return moves > 0; }));
}

TEST_F(XInputSourceOnXvfb, OnlyTheLeftButtonsReleaseIsReported) {
    click(Button3);
    click(Button2);
    ASSERT_TRUE(settle());
    // The one release is settle()'s own click; a reported right or middle release would raise the
    // number.
    EXPECT_EQ(leftReleases, 1);
}

TEST_F(XInputSourceOnXvfb, KeepsSeeingInputWhileAnotherClientHoldsAGrab) {
    const Window root = DefaultRootWindow(driver);
    // During an active grab the server delivers ordinary pointer events to the grabbing client
    // only, here driver. The source must therefore get its input another way. Closing driver in
    // TearDown ends both grabs.
    ASSERT_EQ(XGrabPointer(driver, root, False, PointerMotionMask | ButtonReleaseMask, GrabModeAsync, GrabModeAsync,
                           None, None, CurrentTime),
              GrabSuccess);
    ASSERT_EQ(XGrabKeyboard(driver, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    const std::uint32_t before = source->keyDownCount();

    moveBy(7, 7);
    tapKey();
    tapKey();
    ASSERT_TRUE(settle());
    EXPECT_GT(moves, 0);
    EXPECT_EQ(source->keyDownCount() - before, 2u);
}

}  // namespace
}  // namespace whiskora
