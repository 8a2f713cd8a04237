#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include "backends/x11/WatchConnection.h"
#include "backends/x11/WindowExposures.h"
#include "harness/BareServerTest.h"
#include "harness/Waiting.h"

namespace whiskora {
namespace {

// Counts the exposures it is handed, and calls back after each read that brought any.
class ExposureCounter final : public WatchConnection::Watcher {
public:
    explicit ExposureCounter(std::function<void()> afterRun) : afterRun_(std::move(afterRun)) {}
    void take(const XEvent& event) override {
        if (event.type == Expose) ++count;
    }
    void endOfRun() override {
        if (count > 0) afterRun_();
    }
    int count = 0;

private:
    std::function<void()> afterRun_;
};

// The test's client owns a window and selects its exposures, as Qt does for the panel.
class WatchConnectionOnXvfb : public testing::BareServerTest {
protected:
    void SetUp() override {
        BareServerTest::SetUp();
        if (HasFatalFailure()) return;
        window = XCreateSimpleWindow(client, DefaultRootWindow(client), 100, 100, 120, 160, 0, 0, 0);
        XSelectInput(client, window, ExposureMask | StructureNotifyMask);
        XMapWindow(client, window);
        XSync(client, False);
        watch = WatchConnection::open(server.displayName().c_str());
        ASSERT_NE(watch, nullptr);
    }

    // Exposes a part of the window to every client that selected its exposures.
    void expose(int x, int y, int width, int height) {
        XClearArea(client, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height), True);
        XSync(client, False);
    }

    bool clientGotExposure() {
        XSync(client, False);
        XEvent event;
        bool got = false;
        while (XCheckTypedWindowEvent(client, window, Expose, &event)) got = true;
        return got;
    }

    bool pumpUntil(const std::function<bool()>& condition) {
        return testing::pumpUntil(watch->fd(), [this] { watch->processPendingEvents(); }, condition, 5);
    }

    Window window = 0;
    std::unique_ptr<WatchConnection> watch;
};

TEST_F(WatchConnectionOnXvfb, ExposuresMoveToTheWatchConnectionAndBack) {
    clientGotExposure();  // the first map's
    WindowRectangles exposed;
    auto exposures = WindowExposures::take(*watch, client, window, [&](const WindowRectangles& rectangles) {
        exposed.insert(exposed.end(), rectangles.begin(), rectangles.end());
    });
    ASSERT_NE(exposures, nullptr);

    expose(10, 20, 30, 40);
    ASSERT_TRUE(pumpUntil([&] { return !exposed.empty(); }));
    ASSERT_EQ(exposed.size(), 1u);
    EXPECT_EQ(exposed[0].x, 10);
    EXPECT_EQ(exposed[0].y, 20);
    EXPECT_EQ(exposed[0].width, 30);
    EXPECT_EQ(exposed[0].height, 40);
    EXPECT_FALSE(clientGotExposure());

    // The rest of what the client selected stays with it.
    XMoveWindow(client, window, 110, 100);
    XSync(client, False);
    XEvent event;
    EXPECT_TRUE(XCheckTypedWindowEvent(client, window, ConfigureNotify, &event));

    exposures.reset();
    expose(0, 0, 5, 5);
    EXPECT_TRUE(clientGotExposure());
}

TEST_F(WatchConnectionOnXvfb, HandsOverEventsThatAWatchersRoundTripBroughtIn) {
    XSelectInput(watch->display(), window, ExposureMask);
    XSync(watch->display(), False);
    bool sentSecond = false;
    ExposureCounter counter([&] {
        if (std::exchange(sentSecond, true)) return;
        // A second exposure is sent once the first has been handled, and read in by a round trip.
        expose(0, 0, 5, 5);
        XSync(watch->display(), False);
    });
    watch->add(counter);

    expose(10, 20, 30, 40);
    ASSERT_TRUE(pumpUntil([&] { return counter.count > 0; }));
    EXPECT_EQ(counter.count, 2);
    watch->remove(counter);
}

}  // namespace
}  // namespace whiskora
