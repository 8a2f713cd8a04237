#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <X11/Xlib.h>

#include "backends/x11/KeepAbove.h"
#include "harness/BareServerTest.h"
#include "harness/Waiting.h"

namespace whiskora {
namespace {

// A private Xvfb without a window manager: the test's own client plays the window manager's part
// and stacks plain windows, as a window manager stacks its frames.
class KeepAboveOnXvfb : public testing::BareServerTest {
protected:
    void SetUp() override {
        BareServerTest::SetUp();
        if (HasFatalFailure()) return;
        panel = window(true);
        XMapWindow(client, panel);
        XSync(client, False);
    }

    void TearDown() override {
        keeper.reset();
        watch.reset();
    }

    Window window(bool overrideRedirect) {
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overrideRedirect;
        return XCreateWindow(client, DefaultRootWindow(client), 100, 100, 120, 160, 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWOverrideRedirect, &attributes);
    }

    Window mapped(bool overrideRedirect) {
        const Window created = window(overrideRedirect);
        XMapWindow(client, created);
        XSync(client, False);
        return created;
    }

    void openKeeper() {
        watch = WatchConnection::open(server.displayName().c_str());
        ASSERT_NE(watch, nullptr);
        keeper = KeepAbove::open(*watch, panel);
        ASSERT_NE(keeper, nullptr);
    }

    // The root's children from the bottom up.
    std::vector<Window> stack() {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree(client, DefaultRootWindow(client), &root, &parent, &children, &count);
        std::vector<Window> result(children, children + count);
        if (children) XFree(children);
        return result;
    }

    bool isAbove(Window upper, Window lower) {
        const std::vector<Window> order = stack();
        return std::find(order.begin(), order.end(), upper) > std::find(order.begin(), order.end(), lower);
    }

    // Lets the keeper handle what arrives until the condition holds; false if it never does in 5 s.
    bool pumpUntil(const std::function<bool()>& condition) {
        return testing::pumpUntil(
            watch->fd(), [this] { watch->processPendingEvents(); }, condition, 5);
    }

    Window panel = 0;
    std::unique_ptr<WatchConnection> watch;
    std::unique_ptr<KeepAbove> keeper;
};

TEST_F(KeepAboveOnXvfb, StepsAboveAManagedWindowRaisedOverIt) {
    const Window managed = mapped(false);
    openKeeper();
    ASSERT_TRUE(pumpUntil([&] { return isAbove(panel, managed); }));

    XRaiseWindow(client, managed);
    XSync(client, False);
    EXPECT_TRUE(pumpUntil([&] { return isAbove(panel, managed); }));
}

TEST_F(KeepAboveOnXvfb, StartsAboveManagedWindowsMappedBeforeIt) {
    // Created after the panel, so above it; mapping does not change that.
    const Window first = mapped(false);
    const Window second = mapped(false);
    ASSERT_TRUE(isAbove(second, panel));
    openKeeper();
    EXPECT_TRUE(pumpUntil([&] { return isAbove(panel, first) && isAbove(panel, second); }));
}

TEST_F(KeepAboveOnXvfb, StepsAboveAWindowMappedLater) {
    openKeeper();
    const Window later = mapped(false);
    EXPECT_TRUE(pumpUntil([&] { return isAbove(panel, later); }));
}

TEST_F(KeepAboveOnXvfb, StaysBelowMenusTooltipsAndScreenLocks) {
    const Window managed = mapped(false);
    openKeeper();
    const Window lock = mapped(true);
    // A managed window comes up between the panel and the lock.
    XWindowChanges changes{};
    changes.sibling = lock;
    changes.stack_mode = Below;
    XConfigureWindow(client, managed, CWSibling | CWStackMode, &changes);
    XSync(client, False);

    ASSERT_TRUE(pumpUntil([&] { return isAbove(panel, managed); }));
    EXPECT_TRUE(isAbove(lock, panel));
}

}  // namespace
}  // namespace whiskora
