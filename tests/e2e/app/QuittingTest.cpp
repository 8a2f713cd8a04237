#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/harness/DesktopSession.h"

namespace whiskora {
namespace {

using testing::DesktopSession;
using testing::SessionOptions;

constexpr const char* savedSettings =
    "[General]\n"
    "userPurrMessage=\"hello, cat\"\n"
    "userShowPurrMessage=true\n"
    "stretchInterval=1800\n"
    "waterInterval=5400\n";

std::string textOf(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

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
    ASSERT_TRUE(holdsALock(session.runtimeFolder()));
    EXPECT_EQ(session.endWith(SIGHUP), 0) << session.appOutput();
    EXPECT_FALSE(holdsALock(session.runtimeFolder()));
    const std::string onDisk = textOf(session.settingsFile());
    for (const char* line : {"userPurrMessage=\"hello, cat\"\n", "userShowPurrMessage=true\n", "stretchInterval=1800\n",
                             "waterInterval=5400\n"}) {
        EXPECT_NE(onDisk.find(line), std::string::npos) << line << " lost from\n" << onDisk;
    }
}

}  // namespace
}  // namespace whiskora
