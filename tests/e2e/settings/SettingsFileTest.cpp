#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>

#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace fs = std::filesystem;
namespace layout = panel_layout;
constexpr Rgb pink{200, 40, 160};

class SettingsFileTest : public SharedDesktopTest {
protected:
    // The line the program prints when it leaves the settings file alone.
    std::string refusalLine(const std::string& reason) const {
        return "whiskora: " + home.settingsFile() + " " + reason +
               "; starting with default settings and leaving it untouched (changes last for this session only)\n";
    }

    // Turns the water reminder off from the menu (a write to the store), and waits until the session
    // has taken it: the row of "Turn Off Water Reminder" then opens the water prompt.
    void changeInSession() {
        const int turnOff = driver->rowFromEnd("Turn Off Water Reminder", {.stretchReminderOn = true, .waterReminderOn = true}).value_or(0);
        ASSERT_TRUE(driver->chooseFromEnd(turnOff));
        ASSERT_TRUE(driver->chooseFromEnd(turnOff));
        const auto prompt = driver->waitPrompt("Set Water Reminder");
        ASSERT_TRUE(prompt) << "no water prompt: the change did not reach the session";
        driver->input().key("Escape");
        ASSERT_TRUE(driver->waitClosed(*prompt, 10)) << "the prompt did not close";
    }

    void quitFromMenu() {
        ASSERT_TRUE(driver->choose("Quit", {}));
        EXPECT_EQ(program->waitForExit(10), 0) << "Quit did not end the program with status 0";
    }

    // How many lines the program began with "whiskora: ".
    int complaints() const {
        const std::string output = "\n" + program->output();
        int count = 0;
        for (auto at = output.find("\nwhiskora: "); at != std::string::npos; at = output.find("\nwhiskora: ", at + 1)) {
            ++count;
        }
        return count;
    }

    std::set<std::string> namesIn(const std::string& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
};

// A link to a regular file, as dotfile managers make, is written through and stays a link. A link to
// a FIFO is neither read (which would block) nor replaced: the cat starts all the same, says so once
// on stderr, and keeps its settings for the session.
TEST_F(SettingsFileTest, ALinkIsFollowedToARegularFileAndAFifoIsLeftAlone) {
    const std::string configFolder = fs::path(home.settingsFile()).parent_path();
    const std::string dotfiles = home.folder() + "/dotfiles";
    fs::create_directories(configFolder);
    fs::create_directories(dotfiles);
    const std::string linked = dotfiles + "/whiskora.ini";

    // A link to a regular file.
    std::ofstream(linked) << "[General]\nstretchInterval=600\n";
    fs::create_symlink(linked, home.settingsFile());
    ASSERT_TRUE(start());
    const auto linkedHas = [&](const std::string& line) {
        return fileText(linked).find("\n" + line + "\n") != std::string::npos;
    };
    EXPECT_TRUE(waitUntil([&] { return linkedHas("waterInterval=3600"); }, 10))
        << "the linked file did not get the values: " << fileText(linked);
    EXPECT_TRUE(linkedHas("stretchInterval=600")) << "the linked file lost its value";
    ASSERT_NO_FATAL_FAILURE(changeInSession());
    EXPECT_TRUE(waitUntil([&] { return linkedHas("waterInterval=0"); }, 10)) << "a change did not reach the linked file";
    EXPECT_TRUE(fs::is_symlink(home.settingsFile()) && fs::read_symlink(home.settingsFile()) == linked)
        << "the link was replaced";
    ASSERT_NO_FATAL_FAILURE(quitFromMenu());

    // A link to a FIFO.
    fs::remove(home.settingsFile());
    const std::string fifo = dotfiles + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(fifo, home.settingsFile());
    ASSERT_TRUE(start());
    EXPECT_TRUE(waitUntil([&] { return program->output().find(refusalLine("is not a regular file")) != std::string::npos; }, 10))
        << "no line saying the file is left alone";
    ASSERT_NO_FATAL_FAILURE(changeInSession());
    ASSERT_NO_FATAL_FAILURE(quitFromMenu());
    EXPECT_TRUE(fs::is_fifo(fifo)) << "the FIFO was replaced";
    EXPECT_TRUE(fs::is_symlink(home.settingsFile()) && fs::read_symlink(home.settingsFile()) == fifo)
        << "the link was replaced";
    EXPECT_EQ(namesIn(configFolder), std::set<std::string>{"whiskora.ini"}) << "files were written beside it";
    EXPECT_EQ(namesIn(dotfiles), (std::set<std::string>{"fifo", "whiskora.ini"})) << "files were written beside it";
    EXPECT_EQ(complaints(), 1) << "more than one line";
}

// Settings no prompt can produce. A 50 MB file is no settings file: the cat shows up all the same
// with the defaults, says so once on stderr, and leaves the file byte for byte as it was, also after
// a change. A 100 KB purr message shows as its first 20 characters, as the prompt would keep it; a
// single letter under 100,000 accents is more than a message may hold, and is dropped.
TEST_F(SettingsFileTest, OversizedFilesAndMessages) {
    paintDesktop(desktop->connection(), pink);
    // The strip above the cat, where the bubble is drawn.
    const auto strip = [&] {
        const Area panel = driver->panel();
        return grabScreen(desktop->connection(), {panel.x, panel.y, layout::width, layout::stripHeight});
    };
    const auto bubbleBottomShown = [&] { return !(driver->panelPixel(layout::width / 2, layout::stripHeight - 3) == pink); };
    const auto withMessage = [](const std::string& message) {
        return "[General]\nuserPurrMessage=" + message + "\nuserShowPurrMessage=true\n";
    };

    {
        SCOPED_TRACE("a 50 MB file");
        const std::string original = "[General]\nuserShowPurrMessage=true\nwaterInterval=60\nuserPurrMessage=" +
                                     std::string(50000000, 'a') + "\n";
        home.writeSettings(original);
        ASSERT_TRUE(start());
        EXPECT_TRUE(waitUntil(
            [&] {
                return program->output().find(refusalLine("is larger than 256 KB, too large for a settings file")) !=
                       std::string::npos;
            },
            10))
            << "no line saying the file is left alone";
        // Defaults: no message, so no bubble; both reminders on, so the menu has its "Turn Off" rows.
        EXPECT_FALSE(bubbleBottomShown()) << "a bubble from a file that was not read";
        ASSERT_NO_FATAL_FAILURE(changeInSession());
        ASSERT_NO_FATAL_FAILURE(quitFromMenu());
        EXPECT_TRUE(home.settings() == original) << "the file was changed";
        EXPECT_EQ(complaints(), 1) << "more than one line";
    }

    const std::string first20 = "Miaou \xF0\x9F\x90\xB1 Miaou \xF0\x9F\x90\xB1 Miao";
    std::optional<Screenshot> first20Strip;
    {
        SCOPED_TRACE("the message's first 20 characters, typed into the file");
        home.writeSettings(withMessage(first20));
        ASSERT_TRUE(start());
        EXPECT_TRUE(waitUntil(bubbleBottomShown, 10)) << "no bubble for a 20-character message";
        first20Strip = driver->settled([&] {
            const Area panel = driver->panel();
            return Area{panel.x, panel.y, layout::width, layout::stripHeight};
        }, 10);
        ASSERT_TRUE(first20Strip) << "the bubble did not settle";
        ASSERT_NO_FATAL_FAILURE(quitFromMenu());
    }
    {
        SCOPED_TRACE("a 100 KB message");
        std::string message;
        for (int i = 0; i < 10000; ++i) message += "Miaou \xF0\x9F\x90\xB1 ";
        home.writeSettings(withMessage(message));
        ASSERT_TRUE(start());
        EXPECT_TRUE(waitUntil([&] { return strip() == first20Strip; }, 10))
            << "the bubble does not show the first 20 characters";
        EXPECT_TRUE(waitUntil([&] { return home.settingsHave("userPurrMessage=" + first20); }));
        EXPECT_EQ(complaints(), 0) << "a 100 KB file was refused";
        ASSERT_NO_FATAL_FAILURE(quitFromMenu());
    }
    {
        SCOPED_TRACE("one letter under 100,000 accents");
        std::string message = "a";
        for (int i = 0; i < 100000; ++i) message += "\xCC\x81";
        home.writeSettings(withMessage(message));
        ASSERT_TRUE(start());
        EXPECT_TRUE(waitUntil([&] { return home.settingsHave("userPurrMessage="); }));
    }
}

}  // namespace
}  // namespace whiskora::testing
