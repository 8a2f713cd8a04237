#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/ChildProcess.h"
#include "harness/DesktopBackground.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace fs = std::filesystem;
constexpr Rgb pink{200, 40, 160};

using LifecycleTest = SharedDesktopTest;

constexpr MenuModelState bothReminders{.stretchReminderOn = true, .waterReminderOn = true};
constexpr MenuModelState bubbleAndBothReminders{.baseShowPurrMessage = true, .stretchReminderOn = true,
                                                .waterReminderOn = true};

void expectSettings(const ProgramHome& home, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_TRUE(home.settingsHave(line)) << "settings lost " << line << ":\n" << home.settings();
}

// "Quit" from the cat's menu ends the program with status 0; the settings file keeps every saved
// value, including one changed just before quitting.
TEST_F(LifecycleTest, QuitFromTheMenuEndsWithZeroAndKeepsEverySetting) {
    home.writeSettings("[General]\nuserPurrMessage=hello, cat\nuserShowPurrMessage=true\nstretchInterval=1800\n"
                       "waterInterval=5400\n");
    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->choose("Turn Off Water Reminder", bothReminders));
    EXPECT_TRUE(waitUntil([&] { return home.settingsHave("waterInterval=0"); })) << "water reminder not turned off";
    ASSERT_TRUE(driver->choose("Quit", {}));
    EXPECT_EQ(program->waitForExit(30), 0);
    expectSettings(home, {"userPurrMessage=\"hello, cat\"", "userShowPurrMessage=true", "stretchInterval=1800",
                          "waterInterval=0"});
}

// SIGTERM and SIGINT end the program like "Quit": status 0, every setting on disk (also one changed
// a moment before), no lock left behind; also while a prompt is open.
TEST_F(LifecycleTest, TermAndIntEndItLikeQuitAlsoWithAPromptOpen) {
    paintDesktop(desktop->connection(), pink);
    home.writeSettings("[General]\nuserPurrMessage=hello, cat\nuserShowPurrMessage=false\nstretchInterval=1800\n"
                       "waterInterval=5400\n");
    const auto endWith = [&](int signal, const char* name) {
        SCOPED_TRACE(name);
        program->signal(signal);
        EXPECT_EQ(program->waitForExit(10), 0);
        for (const auto& entry : fs::directory_iterator(home.runtimeFolder())) {
            EXPECT_EQ(entry.path().filename().string().find("whiskora"), std::string::npos)
                << name << " left " << entry.path() << " behind";
        }
    };
    const auto expectSaved = [&](const char* shown) {
        expectSettings(home, {"userPurrMessage=\"hello, cat\"", std::string("userShowPurrMessage=") + shown,
                              "stretchInterval=1800", "waterInterval=5400"});
    };

    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->choose("Show Purr Message", bothReminders));
    EXPECT_TRUE(waitUntil([&] { return driver->bubbleShown(); }, 10)) << "no bubble after Show Purr Message";
    endWith(SIGTERM, "SIGTERM");
    expectSaved("true");

    ASSERT_TRUE(start());
    EXPECT_TRUE(waitUntil([&] { return driver->bubbleShown(); }, 10)) << "the bubble did not come back";
    ASSERT_TRUE(driver->choose("Hide Purr Message", bubbleAndBothReminders));
    EXPECT_TRUE(waitUntil([&] { return !driver->bubbleShown(); }, 10)) << "the bubble stayed after Hide Purr Message";
    endWith(SIGINT, "SIGINT");
    expectSaved("false");

    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->choose("Set Purr Message...", bothReminders));
    ASSERT_TRUE(driver->waitPrompt("Set Purr Message"));
    endWith(SIGTERM, "SIGTERM with a prompt open");
    expectSaved("false");
}

// One cat per user and display: a second start says so and ends with status 0, leaving the first
// cat alone, however old its lock; a lock left by a killed cat does not block the next one; another
// display gets a cat of its own.
TEST_F(LifecycleTest, OneCatPerDisplay) {
    ASSERT_TRUE(start());
    const auto panels = [&] { return visibleWindows(desktop->connection(), {"Whiskora", {}, 0}).size(); };
    const auto secondStart = [&](const std::string& display, const char* what) {
        SCOPED_TRACE(what);
        ChildProcess::Environment environment = home.environment(*desktop);
        environment["DISPLAY"] = display;
        const std::string out = home.folder() + "/second.out";
        ChildProcess second({programBinary()}, environment, out);
        ASSERT_TRUE(waitUntil([&] { return second.hasEnded(); }, 20)) << "a second start keeps running: " << fileText(out);
        EXPECT_EQ(second.exitStatus(), 0) << fileText(out);
        EXPECT_EQ(fileText(out), "Whiskora is already running.\n");
        EXPECT_FALSE(program->hasEnded()) << "the first cat ended";
        EXPECT_EQ(panels(), 1u);
    };

    std::vector<fs::path> locks;
    for (const auto& entry : fs::directory_iterator(home.runtimeFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("whiskora-") && name.ends_with(".lock") && entry.is_regular_file()) locks.push_back(entry);
    }
    ASSERT_EQ(locks.size(), 1u) << "no lock in " << home.runtimeFolder();
    const fs::path lock = locks.front();

    secondStart(desktop->displayName(), "a second start");
    // A cat runs for days: its lock never goes stale by age alone.
    fs::last_write_time(lock, fs::file_time_type::clock::now() - std::chrono::hours(72));
    secondStart(desktop->displayName(), "a lock three days old");
    // The same display named with its screen number.
    secondStart(desktop->displayName() + ".0", "the display with its screen number");

    {
        // Another display.
        const VirtualDesktop other;
        ASSERT_EQ(other.failure(), "");
        Program onOther(other, home);
        EXPECT_EQ(onOther.failure(), "") << "no cat of its own on another display";
        EXPECT_FALSE(program->hasEnded()) << "the first cat ended";
    }

    // A lock left by kill -9.
    program->signal(SIGKILL);
    program->waitForExit();
    ASSERT_TRUE(fs::exists(lock)) << "the killed cat left no lock behind, nothing to test";
    ASSERT_TRUE(waitUntil([&] { return panels() == 0; }, 20)) << "the killed cat's panel stayed";
    ASSERT_TRUE(start());
    secondStart(desktop->displayName(), "after a cat killed with its lock left");
}

}  // namespace
}  // namespace whiskora::testing
