#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "harness/ChildProcess.h"
#include "harness/SharedDesktopTest.h"
#include "harness/TrayHost.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace fs = std::filesystem;

class TrayTest : public SharedDesktopTest {
protected:
    void SetUp() override {
        SharedDesktopTest::SetUp();
        tray = std::make_unique<TrayHost>(desktop->displayName());
        ASSERT_EQ(tray->failure(), "");
        trayX = desktop->width() - TrayHost::size;
        // The tray is up once its grey square shows.
        ASSERT_TRUE(waitUntil([&] { return grabScreen(desktop->connection(), {trayX, 0, 1, 1})->at(0, 0) == TrayHost::grey; }))
            << "the tray did not start";
    }

    void TearDown() override {
        SharedDesktopTest::TearDown();
        tray.reset();
    }

    // Starts the program and waits until its icon has docked.
    bool startDocked(const std::string& binary = programBinary()) {
        const int before = tray->docked();
        return start(binary) && waitUntil([&] { return tray->docked() > before; }, 60);
    }

    std::unique_ptr<TrayHost> tray;
    int trayX = 0;
};

// With a system tray the program docks its 🐱 there; the tray menu's last item, "Quit Whiskora",
// ends it with status 0, chosen or by its shortcut Ctrl+Q while the menu is open.
TEST_F(TrayTest, TheCatDocksInTheTrayWhoseMenuQuits) {
    // The emoji is drawn in colour in the middle of the tray's square.
    const int iconX = trayX + 20;
    const int iconY = 20;
    const auto coloured = [&] {
        for (const int dy : {-6, -3, 0, 3, 6}) {
            const Rgb p = driver->pixel(iconX, iconY + dy);
            if (p.red > p.green + 40 || p.blue > p.green + 40 || p.green > p.red + 40 ||
                (p.red > 150 && p.green > 100 && p.blue < 80)) {
                return true;
            }
        }
        return false;
    };
    const auto quitWith = [&](const std::vector<std::string>& keys) {
        const auto menu = driver->openMenu(iconX, iconY);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(driver->menuKeys(*menu, keys));
        EXPECT_EQ(program->waitForExit(30), 0);
    };

    ASSERT_TRUE(startDocked()) << "no icon docked in the tray";
    EXPECT_TRUE(waitUntil(coloured)) << "no coloured cat in the tray";
    quitWith({"ctrl+q"});

    ASSERT_TRUE(startDocked()) << "no icon docked in the tray after a restart";
    EXPECT_TRUE(waitUntil(coloured)) << "no coloured cat in the tray after a restart";
    // Below the history's rows and a divider: Start at Login, then Quit Whiskora.
    quitWith({"Down", "Down", "Down", "Down", "Down", "Return"});
}

// "Start at Login" in the tray menu writes and removes the XDG autostart entry; its check mark
// reads the entry each time the menu opens, so changes made elsewhere count. An entry that cannot
// be written gives a message and leaves the mark off.
TEST_F(TrayTest, StartAtLoginWritesAndRemovesTheAutostartEntry) {
    // The program from a folder whose name the Exec key must quote and escape.
    const std::string folder = home.folder() + "/my $cats \"best\" 100%";
    fs::create_directories(folder);
    fs::copy_file(programBinary(), folder + "/whiskora");
    fs::permissions(folder + "/whiskora", fs::perms::owner_all);
    ASSERT_TRUE(startDocked(folder + "/whiskora")) << "no icon docked in the tray";
    const std::string autostart = home.configFolder() + "/autostart";
    const std::string entry = autostart + "/whiskora.desktop";

    // Opens the tray menu and picks "Start at Login", the row below the history's. A press soon after the last one
    // at the same spot would be a double click, which opens no menu, so the clicks take turns
    // between two spots on the icon, farther apart than a double click allows.
    int spot = 12;
    const auto chooseStartAtLogin = [&] {
        spot = 40 - spot;
        const auto menu = driver->openMenu(trayX + spot, 20);
        ASSERT_TRUE(menu);
        ASSERT_TRUE(driver->menuKeys(*menu, {"Down", "Down", "Down", "Down", "Return"}));
        ASSERT_TRUE(driver->waitClosed(*menu));
    };
    const auto entryOn = [&] {
        return fs::is_regular_file(entry) && fileText(entry).find("\nHidden=true\n") == std::string::npos;
    };
    const auto entryGone = [&] { return !fs::exists(entry); };

    chooseStartAtLogin();
    ASSERT_TRUE(waitUntil(entryOn, 10)) << "no autostart entry";
    EXPECT_EQ(ChildProcess::run({"desktop-file-validate", entry}, {}), 0) << "an invalid entry: " << fileText(entry);
    const std::string execLine = "Exec=\"" + home.folder() + "/my \\\\$cats \\\\\"best\\\\\" 100%%/whiskora\"";
    EXPECT_NE(fileText(entry).find("\n" + execLine + "\n"), std::string::npos)
        << "expected " << execLine << " in: " << fileText(entry);

    chooseStartAtLogin();
    EXPECT_TRUE(waitUntil(entryGone, 10)) << "the entry stayed: " << fileText(entry);

    // Entries changed elsewhere.
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Whiskora\nExec=whiskora\n";
    chooseStartAtLogin();
    EXPECT_TRUE(waitUntil(entryGone, 10)) << "an entry made by hand was not read as on";
    std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Whiskora\nExec=whiskora\nHidden=true\n";
    chooseStartAtLogin();
    EXPECT_TRUE(waitUntil(entryOn, 10)) << "an entry turned off by the desktop was not read as off: " << fileText(entry);

    // A message box about the failure, and the same line on stderr; closes the box.
    const auto expectMessage = [&](const std::string& line) {
        std::vector<unsigned long> boxes;
        ASSERT_TRUE(waitUntil([&] {
            boxes = visibleWindows(desktop->connection(), {"Start at Login", {}, program->pid()});
            return !boxes.empty();
        }, 20)) << "no message";
        EXPECT_NE(program->output().find(line), std::string::npos) << "no clear line on stderr";
        ASSERT_TRUE(activate(desktop->connection(), boxes.front()));
        driver->input().key("Return");
        EXPECT_TRUE(driver->waitClosed(boxes.front(), 10)) << "the message stayed";
        EXPECT_FALSE(program->hasEnded()) << "the program ended";
    };

    // An entry that cannot be written.
    fs::remove(entry);
    fs::create_directory(entry);
    chooseStartAtLogin();
    expectMessage("Whiskora cannot start at login: " + entry + " cannot be written");
    fs::remove_all(autostart);
    std::ofstream(autostart) << "not a folder\n";
    chooseStartAtLogin();
    expectMessage("Whiskora cannot start at login: the folder " + autostart + " cannot be created.");

    // The mark stayed off: once the folder is back, the item turns the entry on.
    fs::remove(autostart);
    fs::create_directory(autostart);
    chooseStartAtLogin();
    EXPECT_TRUE(waitUntil(entryOn, 10)) << "no entry once the folder is back";
}

// A tray may draw no menu for the item (swaybar draws none), so the cat's own menu carries "Start
// at Login" beside the tray's, just above "Quit", and it does the same.
TEST_F(TrayTest, TheCatsOwnMenuCarriesStartAtLoginBesideTheTray) {
    ASSERT_TRUE(startDocked()) << "no icon docked in the tray";
    EXPECT_NE(program->output().find("System tray found: Start at Login is in the tray menu and the cat's menu.\n"),
              std::string::npos);
    const std::string entry = home.configFolder() + "/autostart/whiskora.desktop";
    ASSERT_TRUE(driver->chooseFromEnd(2)) << "the cat's menu did not open";
    EXPECT_TRUE(waitUntil([&] { return fs::is_regular_file(entry); }, 10)) << "the row above Quit made no autostart entry";
    ASSERT_TRUE(driver->chooseFromEnd(2)) << "the cat's menu did not open again";
    EXPECT_TRUE(waitUntil([&] { return !fs::exists(entry); }, 10)) << "the entry stayed";
    EXPECT_FALSE(program->hasEnded());
}

}  // namespace
}  // namespace whiskora::testing
