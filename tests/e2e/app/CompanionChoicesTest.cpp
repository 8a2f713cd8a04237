// The four companion choices on a real desktop (Xvfb with openbox): reminders held while the
// session is locked (logind mocked by dbusmock), snooze from the menu, quiet over a real
// full-screen window, and a size chosen from the menu, read back from the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include "harness/ClientWindow.h"
#include "harness/DesktopSession.h"
#include "harness/PanelLayout.h"
#include "harness/PrivateBus.h"
#include "harness/ProgramDriver.h"
#include "harness/ScreenshotFile.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora {
namespace {

using testing::Area;
using testing::DesktopSession;
using testing::PrivateBus;
using testing::Rgb;
using testing::Screenshot;
using testing::SessionOptions;
using testing::waitUntil;
namespace layout = testing::panel_layout;

constexpr Rgb desktopColour{200, 40, 160};
constexpr Rgb coldFur{38, 38, 38};

bool near(const Rgb& a, const Rgb& b) {
    return std::abs(a.red - b.red) <= 3 && std::abs(a.green - b.green) <= 3 && std::abs(a.blue - b.blue) <= 3;
}

// What logind says of the session "c1" when the program starts: nothing (no system bus), or a
// session on a private bus with logind mocked.
enum class Logind { none, unlocked, locked };

// A folder of the test's own with the settings file the program starts from, and the program on a
// desktop of its own.
class Companion {
public:
    explicit Companion(const std::string& settings, Logind logind = Logind::none) {
        std::string pattern = (std::filesystem::temp_directory_path() / "whiskora-choices-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        std::filesystem::create_directories(folder_ + "/config/whiskora");
        std::ofstream(folder_ + "/config/whiskora/whiskora.ini") << "[General]\n" << settings;
        SessionOptions options;
        options.programEnvironment = {{"XDG_CONFIG_HOME", folder_ + "/config"}, {"XDG_SESSION_ID", "c1"}};
        if (logind != Logind::none) {
            bus = std::make_unique<PrivateBus>(folder_);
            busUp = bus->failure().empty() && bus->mock("logind", "org.freedesktop.login1") &&
                    bus->call("org.freedesktop.login1", "/org/freedesktop/login1", "org.freedesktop.DBus.Mock.AddSession",
                              {"c1", "seat0", "1000", "cat", "true"}) &&
                    setLocked(logind == Logind::locked);
            for (const auto& [name, value] : bus->environment()) options.programEnvironment[name] = value;
        } else {
            // Nothing of the machine's own desktop (its screen saver, its Do Not Disturb) reaches the cat.
            options.programEnvironment["DBUS_SYSTEM_BUS_ADDRESS"] = "disabled:";
            options.programEnvironment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:";
        }
        session = std::make_unique<DesktopSession>(options);
        if (session->failure().empty()) {
            window_ = testing::launchedPanel(session->desktop().connection(), session->appPid()).value_or(0);
            session->paintDesktop(desktopColour);
        }
    }

    ~Companion() {
        session.reset();
        bus.reset();
        std::filesystem::remove_all(folder_);
    }

    bool setLocked(bool locked) const {
        return bus->call("org.freedesktop.login1", "/org/freedesktop/login1/session/c1",
                         "org.freedesktop.login1.Session.SetLockedHint", {locked ? "true" : "false"});
    }

    Area panel() const { return testing::windowArea(session->desktop().connection(), window_).value_or(Area{}); }
    bool panelViewable() const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(session->desktop().connection(), window_, &attributes) &&
               attributes.map_state == IsViewable;
    }
    std::string settingsFile() const {
        std::ifstream file(folder_ + "/config/whiskora/whiskora.ini");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The bubble's white just above the cat, in the middle of the strip's bottom.
    bool bubbleShown() const {
        const Area p = panel();
        const Rgb pixel = session->grab(Area{p.x + p.width / 2, p.y + p.height / 4 - 3, 1, 1}).at(0, 0);
        return pixel.red > 200 && pixel.green > 200 && pixel.blue > 200;
    }

    // Right-clicks the cat and presses the keys in its menu, the last one choosing.
    bool choose(const std::vector<std::string>& keys) const {
        const testing::ProgramDriver driver(session->desktop(), session->program());
        const Area p = panel();
        const auto menu = driver.openMenu(p.x + p.width / 2, p.y + p.height * 5 / 8);
        return menu && driver.menuKeys(*menu, keys);
    }

    std::unique_ptr<PrivateBus> bus;
    bool busUp = false;
    std::unique_ptr<DesktopSession> session;

private:
    std::string folder_;
    unsigned long window_ = 0;
};

TEST(CompanionChoices, ALockedSessionHoldsTheStretchReminderUntilTheUnlock) {
    // Locked from the start: the countdown of 3 s stands still.
    Companion companion("stretchInterval=3\nwaterInterval=0\npauseRemindersWhileAway=true\n", Logind::locked);
    ASSERT_TRUE(companion.busUp) << "no mocked logind";
    ASSERT_EQ(companion.session->failure(), "") << companion.session->appOutput();
    const Area launched = companion.panel();
    // Left alone for 15 s the cat hides at the right edge, which it never does while a reminder
    // shows: the reminder has not come.
    EXPECT_TRUE(waitUntil([&] { return companion.panel().x > launched.x + 300; }, 60))
        << "the cat did not hide; it is at " << companion.panel().x;
    EXPECT_FALSE(companion.bubbleShown());
    ASSERT_TRUE(companion.setLocked(false));
    // Unlocked, the countdown runs out and the reminder brings the cat back with its bubble.
    EXPECT_TRUE(waitUntil([&] { return companion.bubbleShown(); }, 60)) << companion.session->appOutput();
}

TEST(CompanionChoices, SnoozeInTheMenuSendsTheShowingReminderAway) {
    Companion companion("stretchInterval=2\nwaterInterval=0\n");
    ASSERT_EQ(companion.session->failure(), "") << companion.session->appOutput();
    ASSERT_TRUE(waitUntil([&] { return companion.bubbleShown(); }, 60)) << "no reminder";
    // "Snooze 5 Minutes" leads the menu.
    ASSERT_TRUE(companion.choose({"Down", "Return"}));
    EXPECT_TRUE(waitUntil([&] { return !companion.bubbleShown(); }, 30)) << "the reminder stayed";
    // The interval itself is left alone.
    EXPECT_NE(companion.settingsFile().find("stretchInterval=2"), std::string::npos) << companion.settingsFile();
}

TEST(CompanionChoices, TheCatKeepsOutOfSightWhileAFullScreenWindowIsActive) {
    Companion companion("quietInFullScreen=true\n");
    ASSERT_EQ(companion.session->failure(), "") << companion.session->appOutput();
    ASSERT_TRUE(companion.panelViewable());
    auto cover = std::make_unique<testing::ClientWindow>(
        companion.session->desktop().displayName(),
        testing::ClientWindowOptions{"fullscreen-cover", {0, 0, 400, 300}, Rgb{0, 200, 0}, true});
    ASSERT_EQ(cover->failure(), "");
    EXPECT_TRUE(waitUntil([&] { return !companion.panelViewable(); }, 30)) << "the cat stayed over the full-screen window";
    // Where the cat sat, the full-screen window shows.
    const Area p = companion.panel();
    EXPECT_TRUE(waitUntil([&] {
        return near(companion.session->grab(Area{p.x + p.width / 2, p.y + p.height * 5 / 8, 1, 1}).at(0, 0), Rgb{0, 200, 0});
    }, 30));
    cover.reset();
    EXPECT_TRUE(waitUntil([&] { return companion.panelViewable(); }, 30)) << "the cat did not come back";
    EXPECT_TRUE(companion.session->waitForPanel([&](const Screenshot& shot) {
        int fur = 0;
        for (int y = 0; y < shot.area().height; ++y) {
            for (int x = 0; x < shot.area().width; ++x) fur += near(shot.at(x, y), coldFur) ? 1 : 0;
        }
        return fur > 1000;
    })) << "no cat drawn after the full-screen window went";
}

TEST(CompanionChoices, HugeFromTheMenuDrawsEveryCellAsAnEightPointBlockFromTheSameCorner) {
    Companion companion("");
    ASSERT_EQ(companion.session->failure(), "") << companion.session->appOutput();
    const Area normal = companion.panel();
    ASSERT_EQ(normal.width, layout::width);
    // Up to Cat Size from the end; into it: Small, Normal, Large, Huge.
    const std::optional<int> catSize = testing::menuRowFromEnd("Cat Size", {.startAtLogin = false, .keepHistory = true});
    ASSERT_TRUE(catSize);
    std::vector<std::string> keys(static_cast<std::size_t>(*catSize), "Up");
    keys.insert(keys.end(), {"Right", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(companion.choose(keys));
    ASSERT_TRUE(waitUntil([&] { return companion.panel().width == 2 * layout::width; }, 30))
        << "the panel is " << companion.panel().width << " wide";
    const Area huge = companion.panel();
    EXPECT_EQ(huge.height, 2 * layout::height);
    EXPECT_EQ(huge.x + huge.width, normal.x + normal.width);
    EXPECT_EQ(huge.y + huge.height, normal.y + normal.height);
    EXPECT_NE(companion.settingsFile().find("catSize=huge"), std::string::npos) << companion.settingsFile();

    constexpr int cell = 2 * layout::cellSize;
    constexpr int catTop = 2 * layout::catAreaTop;
    int ragged = -1;
    int furCells = 0;
    const auto panelArea = [&] { return companion.panel(); };
    EXPECT_TRUE(waitUntil([&] {
        const Screenshot shot = companion.session->grab(panelArea());
        ragged = 0;
        furCells = 0;
        for (int row = 0; row < gridSize; ++row) {
            for (int column = 0; column < gridSize; ++column) {
                const Rgb& first = shot.at(column * cell, catTop + row * cell);
                bool block = true;
                for (int y = 0; y < cell && block; ++y) {
                    for (int x = 0; x < cell && block; ++x) block = shot.at(column * cell + x, catTop + row * cell + y) == first;
                }
                ragged += block ? 0 : 1;
                furCells += block && near(first, coldFur) ? 1 : 0;
            }
        }
        return ragged == 0 && furCells > 100;
    })) << ragged << " cells are not one block of one colour; " << furCells << " fur cells";
    if (HasFailure()) testing::savePng(companion.session->grab(panelArea()), "CompanionChoicesHuge.png");
}

}  // namespace
}  // namespace whiskora
