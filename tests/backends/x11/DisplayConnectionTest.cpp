/*
 * Checks that a connection guard holds its X connection open exactly as long as some guard owns
 * it. Each test makes a window on the guard's connection and asks for it over the fixture's
 * separate client connection, which outlives the guard.
 */
#include <gtest/gtest.h>

#include <utility>

#include <X11/Xlib.h>

#include "backends/x11/DisplayConnection.h"
#include "backends/x11/XErrorTrap.h"
#include "harness/BareServerTest.h"

namespace whiskora {
namespace {

// The server destroys the windows of a client once its connection is closed: a window made on the
// guard's connection shows whether that connection is still open.
class DisplayConnectionOnXvfb : public testing::BareServerTest {
protected:
    static Window windowOn(const DisplayConnection& connection) {
        Display* display = connection.get();
        const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        // Waits until the server has made the window; the other connection could otherwise ask for
        // it too early.
        XSync(display, False);
        return window;
    }

    bool exists(Window window) {
        // Asking for a destroyed window raises BadWindow, which Xlib's default handler answers by
        // ending the program.
        XErrorTrap trap(client);
        XWindowAttributes attributes;
        return XGetWindowAttributes(client, window, &attributes) && !trap.failed();
    }
};

TEST_F(DisplayConnectionOnXvfb, IsEmptyWhereNoServerAnswers) {
    EXPECT_FALSE(DisplayConnection::open(":4095"));
    EXPECT_EQ(DisplayConnection::open(":4095").get(), nullptr);
}

TEST_F(DisplayConnectionOnXvfb, ClosesTheConnectionWhenItGoes) {
    Window window = 0;
    {
        const DisplayConnection connection = DisplayConnection::open(server.displayName().c_str());
        ASSERT_TRUE(connection);
        EXPECT_GE(connection.fd(), 0);
        EXPECT_EQ(displayNameOf(connection.get()), server.displayName());
        window = windowOn(connection);
        ASSERT_TRUE(exists(window));
    }
    EXPECT_FALSE(exists(window));
}

TEST_F(DisplayConnectionOnXvfb, AMovedConnectionStaysOpenUntilItsNewOwnerGoes) {
    DisplayConnection first = DisplayConnection::open(server.displayName().c_str());
    const Window window = windowOn(first);
    {
        DisplayConnection second(std::move(first));
        EXPECT_FALSE(first);
        ASSERT_TRUE(second);
        DisplayConnection third;
        third = std::move(second);
        EXPECT_FALSE(second);
        // Assigning an empty guard to an emptied one must close nothing: the connection has passed
        // through second to third, which holds it until the block ends.
        first = DisplayConnection();
        EXPECT_TRUE(exists(window)) << "only emptied guards went";
    }
    EXPECT_FALSE(exists(window));
}

}  // namespace
}  // namespace whiskora
