#pragma once

#include <gtest/gtest.h>

#include "backends/x11/DisplayConnection.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

// A test on an X server of its own without a window manager, with a client connection of the
// test's own to it. A fixture that sets up more calls this SetUp first.
class BareServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(server.failure(), "");
        clientConnection = DisplayConnection::open(server.displayName().c_str());
        client = clientConnection.get();
        ASSERT_NE(client, nullptr);
    }

    VirtualDesktop server{bareServer()};
    DisplayConnection clientConnection;
    _XDisplay* client = nullptr;  // the connection's
};

}  // namespace whiskora::testing
