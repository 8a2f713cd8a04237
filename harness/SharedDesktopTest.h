#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "harness/ChildProcess.h"
#include "harness/Program.h"
#include "harness/ProgramDriver.h"
#include "harness/ScreenshotFile.h"
#include "harness/VirtualDesktop.h"

namespace whiskora::testing {

// Tests of the program on one X11 desktop (Xvfb and openbox) that every test of the suite shares,
// as they leave it as they found it; each test has a home of its own. On a failure the program's
// output is shown, and with WHISKORA_E2E_ARTIFACTS=DIR the screen is kept there for a look.
class SharedDesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = new VirtualDesktop(); }
    static void TearDownTestSuite() {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override { ASSERT_EQ(desktop->failure(), ""); }

    void TearDown() override {
        if (HasFailure()) {
            if (const char* folder = std::getenv("WHISKORA_E2E_ARTIFACTS")) {
                const std::string name = std::string(folder) + "/" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
                if (const auto shot = grabScreen(desktop->connection(), {0, 0, desktop->width(), desktop->height()})) {
                    savePng(*shot, name);
                }
            }
            if (program) ADD_FAILURE() << "the program printed:\n" << program->output();
        }
        driver.reset();
        program.reset();
    }

    // Starts the program in the test's home (the one before it is stopped first), with extra
    // environment, and waits until it has launched.
    bool start(const std::string& binary = programBinary(), const ChildProcess::Environment& environment = {}) {
        driver.reset();
        program.reset();
        program = std::make_unique<Program>(*desktop, home, binary, environment);
        driver = std::make_unique<ProgramDriver>(*desktop, *program);
        EXPECT_EQ(program->failure(), "");
        return program->failure().empty();
    }

    static inline VirtualDesktop* desktop = nullptr;
    ProgramHome home;
    std::unique_ptr<Program> program;
    std::unique_ptr<ProgramDriver> driver;
};

}  // namespace whiskora::testing
