/*
 * Ends the program by signal in a desktop session of its own and expects exit status 0. The SIGHUP
 * test seeds the settings, then checks that the lock goes away and the saved lines survive. The
 * SIGTERM test runs once per session type and records the time taken. Both check the session's
 * failure text before they send a signal.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/harness/DesktopSession.h"

namespace whiskora {
namespace {

using testing::DesktopSession;
using testing::SessionOptions;
using testing::SessionType;

constexpr const char* savedSettings =
    "[General]\n"
    "userPurrMessage=\"hello, cat\"\n"
    "userShowPurrMessage=true\n"
    "stretchInterval=1800\n"
    "waterInterval=5400\n";

// A file that cannot be opened gives an empty string, so the searches in it fail and show nothing
// on disk.
std::string textOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Matches "whiskora" anywhere in a name, whatever the extension; a folder that does not exist
// throws.
bool holdsALock(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().find("whiskora") != std::string::npos) return true;
    }
    return false;
}

// The terminal that started the program closes: it quits as on SIGTERM.
TEST(Quitting, SighupQuitsCleanly) {
    SessionOptions options;
    options.settingsText = savedSettings;
    DesktopSession session(options);
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    // Without a lock seen here, its absence after the end would prove nothing.
    ASSERT_TRUE(holdsALock(session.runtimeFolder()));
    EXPECT_EQ(session.endWith(SIGHUP), 0) << session.appOutput();
    EXPECT_FALSE(holdsALock(session.runtimeFolder()));
    const std::string onDisk = textOf(session.settingsFile());
    // The newline ends the value: stretchInterval=18000 does not pass for 1800.
    for (const char* line : {"userPurrMessage=\"hello, cat\"\n", "userShowPurrMessage=true\n", "stretchInterval=1800\n",
                             "waterInterval=5400\n"}) {
        EXPECT_NE(onDisk.find(line), std::string::npos) << line << " lost from\n" << onDisk;
    }
}

// How long SIGTERM takes to end the program, on each kind of desktop: reported, not asserted.
class QuittingTime : public ::testing::TestWithParam<SessionType> {};

TEST_P(QuittingTime, SigtermEndsTheProgram) {
    SessionOptions options;
    options.desktop.session = GetParam();
    DesktopSession session(options);
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    // Taken once the session is up, so launch time is not counted.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(session.endWith(SIGTERM), 0) << session.appOutput();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("quitting took %.3f s\n", seconds);
    RecordProperty("quit_seconds", std::to_string(seconds));
}

// Any type other than x11 is named Wayland, so a third value needs its own name: gtest rejects
// duplicates.
INSTANTIATE_TEST_SUITE_P(Desktops, QuittingTime, ::testing::Values(SessionType::x11, SessionType::wayland),
                         [](const auto& info) { return info.param == SessionType::x11 ? "X11" : "Wayland"; });

}  // namespace
}  // namespace whiskora
