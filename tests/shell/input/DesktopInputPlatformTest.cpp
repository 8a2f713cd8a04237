#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QWidget>
#include <QWindow>

#include <linux/input-event-codes.h>

#include <X11/Xlib.h>

#include "backends/libinput/LibinputInputSource.h"
#include "backends/x11/DisplayConnection.h"
#include "backends/x11/XInputSource.h"
#include "shell/input/DesktopInputPlatform.h"
#include "shell/platform/QtMainLoop.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "harness/BackgroundInput.h"
#include "harness/QtOnXvfbTest.h"
#include "harness/UserInput.h"
#include "harness/VirtualDesktop.h"
#include "harness/WindowLookup.h"

namespace whiskora {

void PrintTo(const Rect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}"; }

namespace {

using testing::FakeInputDevices;
using testing::operator+;

// The Qt side of the desktop on an Xvfb of its own, without a window manager so that windows sit
// exactly where they are put. Input comes through XTest, on a connection of the test's own.
class DesktopInputPlatformOnXvfb : public testing::QtOnXvfbTest {
protected:
    void SetUp() override {
        QtOnXvfbTest::SetUp();
        panel = new QWidget();
        panel->setGeometry(500, 140, 120, 160);
        panel->show();
        ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && panel->windowHandle()->isExposed(); }));
        // The marker keys of settle() go to the panel.
        ASSERT_TRUE(connection);
        testing::focusWindow(connection.get(), panel->winId());
        usePlatform(XInputSource::open());
    }

    // The platform over this source, with a counting handler for each kind of monitor.
    void usePlatform(std::unique_ptr<GlobalInputSource> source) {
        platform = std::make_unique<DesktopInputPlatform>(std::move(source), AccessPermission{true, {}}, *panel, loop);
        for (MonitorKind kind : {MonitorKind::globalPointerMoved, MonitorKind::localPointerMoved,
                                 MonitorKind::localKeyDown, MonitorKind::globalLeftMouseUp}) {
            ASSERT_TRUE(platform->addMonitor(kind, [this, kind] { ++counts[static_cast<int>(kind)]; }));
        }
    }

    void TearDown() override {
        platform.reset();
        delete panel;
    }

    int count(MonitorKind kind) const { return counts[static_cast<int>(kind)]; }
    static double screenHeight() { return server->height(); }
    void resetCounts() { counts[0] = counts[1] = counts[2] = counts[3] = 0; }

    // Lets everything sent so far arrive: a marker key (Shift) pressed after it has been counted by
    // the X connection of the raw events and reached the focused window over Qt's connection, each
    // of which delivers in order.
    bool settle() {
        const std::uint32_t keys = platform->keyDownCount();
        const int local = count(MonitorKind::localKeyDown);
        return input.key("shift") && waitUntil([&] {
                   return platform->keyDownCount() != keys && count(MonitorKind::localKeyDown) > local;
               });
    }

    DisplayConnection connection = DisplayConnection::open(server->displayName().c_str());
    testing::UserInput input{connection.get()};

    QWidget* panel = nullptr;
    QtMainLoop loop;
    std::unique_ptr<DesktopInputPlatform> platform;
    int counts[4] = {};
};

TEST_F(DesktopInputPlatformOnXvfb, EachPointerMoveIsReportedOnceLocallyOverOurWindowAndGloballyElsewhere) {
    input.jumpTo(200, 600);
    ASSERT_TRUE(settle());
    resetCounts();
    input.moveBy(5, 0);
    input.moveBy(5, 0);
    ASSERT_TRUE(waitUntil([&] { return count(MonitorKind::globalPointerMoved) > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(MonitorKind::localPointerMoved), 0);

    input.jumpTo(560, 220);  // over the panel
    ASSERT_TRUE(settle());
    resetCounts();
    input.moveBy(3, 0);
    input.moveBy(-3, 0);
    ASSERT_TRUE(waitUntil([&] { return count(MonitorKind::localPointerMoved) > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(MonitorKind::globalPointerMoved), 0);
    EXPECT_EQ(platform->pointerLocation(), (Point{560, screenHeight() - 220.0})) << "y up from the bottom of the screen";
}

// Paced, a pointer that keeps moving away from the panel is read, and then asked for, at the
// polls; while they do not come, as while a menu is open, it is still followed.
TEST_F(DesktopInputPlatformOnXvfb, APointerFollowedAtThePollsIsFollowedWhileTheyDoNotCome) {
    platform->paceMoves();
    input.jumpTo(100, 100);
    ASSERT_TRUE(settle());
    resetCounts();

    // A long sweep along the top of the screen, and no keyboard poll from here on.
    testing::BackgroundInput sweeping(server->displayName(), std::vector<testing::InputStep>(600, {{}, 1, 0, 0.01}));
    EXPECT_TRUE(waitUntil([&] { return count(MonitorKind::globalPointerMoved) >= 6 || sweeping.finished(); }));
    EXPECT_GE(count(MonitorKind::globalPointerMoved), 6) << "reports stopped before the sweep did";
}

TEST_F(DesktopInputPlatformOnXvfb, OnlyLeftReleasesAwayFromOurWindowsAreReported) {
    // The crossing reaches Qt before the click, as it does in a running program.
    input.jumpTo(560, 220);
    ASSERT_TRUE(settle());
    input.click(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(MonitorKind::globalLeftMouseUp), 0) << "our own drag surface handles this one";

    input.jumpTo(100, 700);
    ASSERT_TRUE(settle());
    input.click(1);
    input.click(3);
    ASSERT_TRUE(waitUntil([&] { return count(MonitorKind::globalLeftMouseUp) > 0; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(MonitorKind::globalLeftMouseUp), 1);
}

TEST_F(DesktopInputPlatformOnXvfb, AKeyInOurOwnWindowIsOneLocalKeyDownAndOneCountedPress) {
    QLineEdit field;
    field.setGeometry(100, 100, 200, 24);
    field.show();
    ASSERT_TRUE(waitUntil([&] { return field.windowHandle() && field.windowHandle()->isExposed(); }));
    testing::focusWindow(connection.get(), field.winId());
    ASSERT_TRUE(waitUntil([&] { return field.hasFocus(); }));
    const std::uint32_t before = platform->keyDownCount();

    ASSERT_TRUE(input.type("abc", 0.03));
    ASSERT_TRUE(waitUntil([&] { return field.text() == "abc"; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count(MonitorKind::localKeyDown), 3 + 1) << "once per key (and the marker), not once per widget";
    EXPECT_EQ(platform->keyDownCount() - before, 3u + 1u);
}

TEST_F(DesktopInputPlatformOnXvfb, APanelThatIsGoneHasNoFrame) {
    const std::optional<Rect> frame = platform->panelFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, (Rect{500, screenHeight() - 140 - 160, 120, 160}));
    delete panel;
    panel = nullptr;
    EXPECT_FALSE(platform->panelFrame());
}

// The input devices through libinput as the source, as on Wayland: they tell that something
// happened, the X server where the pointer is.
class LibinputDevicesOnXvfb : public DesktopInputPlatformOnXvfb {
protected:
    void SetUp() override {
        DesktopInputPlatformOnXvfb::SetUp();
        if (HasFatalFailure()) return;
        platform.reset();
        resetCounts();
        keyboard = devices.add(FakeInputDevices::Kind::keyboard);
        mouse = devices.add(FakeInputDevices::Kind::mouse);
        usePlatform(LibinputInputSource::open("seat0"));
    }

    FakeInputDevices devices;
    FakeInputDevices::Device keyboard;
    FakeInputDevices::Device mouse;
};

TEST_F(LibinputDevicesOnXvfb, MovesAndReleasesAreToldApartByWhereTheXPointerIs) {
    using testing::button;
    using testing::motion;
    input.jumpTo(200, 600);
    // The movement is reported before the press that follows it.
    ASSERT_TRUE(devices.send(mouse, motion(1, 0) + button(BTN_LEFT, true) + button(BTN_LEFT, false)));
    ASSERT_TRUE(waitUntil([&] { return count(MonitorKind::globalLeftMouseUp) == 1; }));
    EXPECT_EQ(count(MonitorKind::globalPointerMoved), 1);
    EXPECT_EQ(platform->pointerLocation(), (Point{200, screenHeight() - 600}));

    input.jumpTo(560, 220);  // over the panel
    ASSERT_TRUE(devices.send(mouse, motion(0, 1) + button(BTN_LEFT, true) + button(BTN_LEFT, false)));
    ASSERT_TRUE(waitUntil([&] { return count(MonitorKind::localPointerMoved) == 1; }));
    // A movement is reported once the release has been handled (libinput may hold a release back
    // for a moment, in case the button bounces): until then it is a drag.
    ASSERT_TRUE(waitUntil([&] {
        if (count(MonitorKind::localPointerMoved) < 2) devices.send(mouse, motion(0, 1));
        return count(MonitorKind::localPointerMoved) >= 2;
    }));
    EXPECT_EQ(count(MonitorKind::globalPointerMoved), 1);
    EXPECT_EQ(count(MonitorKind::globalLeftMouseUp), 1) << "our own drag surface handles this one";

    ASSERT_TRUE(devices.send(keyboard, testing::keyDown(KEY_A) + testing::keyUp(KEY_A)));
    ASSERT_TRUE(waitUntil([&] { return platform->keyDownCount() == 1; }));
    EXPECT_EQ(count(MonitorKind::localKeyDown), 0) << "the key went to no window of ours";
}

// As under Wayland, where the X server sees the pointer only over X11 windows: here the fake
// mouse moves no X pointer, so the X server's position stays stale until XTest moves it.
TEST_F(LibinputDevicesOnXvfb, WhereTheXPositionIsStaleTheEstimateFollowsTheMotion) {
    platform->estimatePointer();
    struct Seen {
        Point at;
        bool estimated;
    };
    std::vector<Seen> seen;
    ASSERT_TRUE(platform->addMonitor(MonitorKind::globalPointerMoved, [&] {
        seen.push_back({platform->pointerLocation(), platform->pointerLocationIsEstimated()});
    }));
    const double y = screenHeight() - 600;
    input.jumpTo(200, 600);
    ASSERT_TRUE(devices.send(mouse, testing::motion(1, 0)));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 1; }));
    // Nothing known fresh yet: the X server's position is the estimate's start.
    EXPECT_TRUE(seen[0].estimated);
    EXPECT_NEAR(seen[0].at.x, 201, 1);
    EXPECT_EQ(seen[0].at.y, y);

    ASSERT_TRUE(devices.send(mouse, testing::motion(40, 0)));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 2; }));
    EXPECT_TRUE(seen[1].estimated);
    EXPECT_GT(seen[1].at.x, 230) << "moved on by the motion";
    EXPECT_EQ(seen[1].at.y, y);

    // Warped, the X server's pointer moved with no word of a movement: the server is not asked,
    // and the estimate goes on.
    input.jumpTo(300, 700);
    ASSERT_TRUE(devices.send(mouse, testing::motion(0, 1)));
    ASSERT_TRUE(waitUntil([&] { return seen.size() == 3; }));
    EXPECT_TRUE(seen[2].estimated);
    EXPECT_GT(seen[2].at.x, 230);

    // Moved in its sight, as by a device of its own, it tells so: the next movement asks it, and
    // its position is fresh and taken as it is. Its word may come after the devices' motion.
    input.moveTo(320, 700);
    ASSERT_TRUE(waitUntil([&] {
        devices.send(mouse, testing::motion(0, 1));
        return !seen.back().estimated;
    }));
    EXPECT_EQ(seen.back().at, (Point{320, screenHeight() - 700}));
}

// What a reparenting window manager does when it takes a window in: the window goes into a frame
// window of the manager's own at once, and the frame gets its size a little later; each step is
// announced with a synthetic ConfigureNotify in root coordinates.
class AdoptingFrame {
public:
    AdoptingFrame(const std::string& displayName, QWidget& window)
        : connection_(DisplayConnection::open(displayName.c_str())),
          display_(connection_.get()),
          window_(static_cast<Window>(window.winId())) {
        if (!display_) return;
        frame_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
        XMapWindow(display_, frame_);
        XReparentWindow(display_, window_, frame_, 0, 0);
        XSync(display_, False);
    }
    // Gives the window back to the root window, as a window manager does when it goes away.
    ~AdoptingFrame() {
        if (!display_) return;
        XReparentWindow(display_, window_, DefaultRootWindow(display_), 0, 0);
        XDestroyWindow(display_, frame_);
        XSync(display_, False);
    }
    AdoptingFrame(const AdoptingFrame&) = delete;
    AdoptingFrame& operator=(const AdoptingFrame&) = delete;

    bool isOpen() const { return display_ != nullptr; }
    // Places the frame and tells the window where it now is on the screen.
    void place(int x, int y, unsigned width, unsigned height, int windowWidth, int windowHeight) {
        XMoveResizeWindow(display_, frame_, x, y, width, height);
        XEvent event{};
        event.xconfigure.type = ConfigureNotify;
        event.xconfigure.event = window_;
        event.xconfigure.window = window_;
        event.xconfigure.x = x;
        event.xconfigure.y = y;
        event.xconfigure.width = windowWidth;
        event.xconfigure.height = windowHeight;
        XSendEvent(display_, window_, False, StructureNotifyMask, &event);
        XSync(display_, False);
    }

private:
    DisplayConnection connection_;
    Display* display_;  // the connection's
    Window window_;
    Window frame_ = 0;
};

TEST_F(DesktopInputPlatformOnXvfb, ThePanelsFrameIsItsOwnRectangleWhileAWindowManagerTakesItIn) {
    AdoptingFrame frame(server->displayName(), *panel);
    ASSERT_TRUE(frame.isOpen());

    // Taken in, the frame not yet sized: a look now must not be spoilt by the frame's size.
    frame.place(700, 300, 1, 1, 120, 160);
    ASSERT_TRUE(waitUntil([&] { return panel->geometry().topLeft() == QPoint(700, 300); }));
    EXPECT_EQ(platform->panelFrame(), (Rect{700, screenHeight() - 300 - 160, 120, 160}));

    // The frame sized and moved: the panel's frame follows, and nothing read earlier stays behind.
    frame.place(650, 250, 120, 160, 120, 160);
    ASSERT_TRUE(waitUntil([&] { return panel->geometry().topLeft() == QPoint(650, 250); }));
    EXPECT_EQ(platform->panelFrame(), (Rect{650, screenHeight() - 250 - 160, 120, 160}));
}

}  // namespace
}  // namespace whiskora
