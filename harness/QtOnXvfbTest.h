#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include <QApplication>

#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

// A suite of tests in a Qt application of its own on an Xvfb of its own, without a window manager
// so that windows sit exactly where they are put. A fixture that sets up more calls this SetUp
// first.
class QtOnXvfbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server = new VirtualDesktop(bareServer());
        if (!server->failure().empty()) return;
        setenv("DISPLAY", server->displayName().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        // No session bus: its library leaves an allocation behind at exit, and nothing here needs it.
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        static int argc = 1;
        static char name[] = "qt_on_xvfb_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }

    static void TearDownTestSuite() {
        delete app;
        delete server;
    }

    void SetUp() override { ASSERT_NE(app, nullptr) << "Xvfb did not start"; }

    // Lets Qt run until the condition holds; false if it never did within the time.
    static bool waitUntil(const std::function<bool()>& condition, double seconds = 30) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    static inline VirtualDesktop* server = nullptr;
    static inline QApplication* app = nullptr;
};

}  // namespace whiskora::testing
