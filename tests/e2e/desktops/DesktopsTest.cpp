#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <string>
#include <vector>

#include <X11/Xlib.h>

#include <linux/input-event-codes.h>

#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "tests/e2e/desktops/DesktopChecks.h"
#include "harness/CatLooks.h"
#include "harness/DesktopSession.h"
#include "harness/PanelLayout.h"
#include "harness/ProgramDriver.h"
#include "harness/ScreenshotFile.h"
#include "harness/Waiting.h"
#include "harness/WaylandGaze.h"
#include "harness/WaylandSession.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

std::string text(const Area& a) {
    return std::to_string(a.width) + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+" +
           std::to_string(a.y);
}

bool overlap(const Area& a, const Area& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where the panel of the session's program is now.
template <typename Session>
std::optional<Area> panelNow(const Session& session) {
    _XDisplay* display = session.desktop().connection();
    const auto panel = launchedPanel(display, session.appPid());
    return panel ? windowArea(display, *panel) : std::nullopt;
}

// Right-clicks the cat and picks the menu's row `fromEnd` counted from the bottom ("Quit" is 1)
// with the keyboard, as a user could; the right-click goes through XTest.
template <typename Session>
void chooseFromEnd(const Session& session, int fromEnd) {
    _XDisplay* display = session.desktop().connection();
    const auto panel = panelNow(session);
    ASSERT_TRUE(panel) << "the panel is gone";
    const auto before = visibleWindows(display, {{}, {}, session.appPid()});
    const UserInput input = session.input();
    input.moveTo(panel->x + panel_layout::catCentreX, panel->y + panel_layout::catCentreY);
    input.click(3);
    unsigned long menu = 0;
    ASSERT_TRUE(waitUntil([&] {
        for (const unsigned long window : visibleWindows(display, {{}, {}, session.appPid()})) {
            if (std::find(before.begin(), before.end(), window) == before.end()) menu = window;
        }
        return menu != 0;
    })) << "no menu opened";
    for (int row = 0; row < fromEnd; ++row) ASSERT_TRUE(input.sendKey(menu, "Up"));
    // Only the press: the menu is gone before a release could reach it.
    ASSERT_TRUE(input.sendKeyDown(menu, "Return"));
    ASSERT_TRUE(waitUntil([&] {
        const auto shown = visibleWindows(display, {{}, {}, session.appPid()});
        return std::find(shown.begin(), shown.end(), menu) == shown.end();
    })) << "the menu did not close";
}

std::string settingsFile(const ChildProcess::Environment& environment) {
    return environment.at("XDG_CONFIG_HOME") + "/whiskora/whiskora.ini";
}

std::string autostartFile(const ChildProcess::Environment& environment) {
    return environment.at("XDG_CONFIG_HOME") + "/autostart/whiskora.desktop";
}

// Without a tray the cat's menu carries "Start at Login", the row above "Quit", and it works as the
// tray's item does.
template <typename Session>
void startAtLoginFromTheCatsMenu(const Session& session) {
    EXPECT_TRUE(waitUntil([&] {
        return session.appOutput().find("No system tray: Start at Login is in the cat's menu.\n") != std::string::npos;
    })) << session.appOutput();
    const std::string entry = autostartFile(session.environment());
    ASSERT_FALSE(std::filesystem::exists(entry));
    chooseFromEnd(session, 2);
    EXPECT_TRUE(waitUntil([&] { return !lineStartingWith(entry, "Exec=").empty(); })) << "no login entry at " << entry;
    chooseFromEnd(session, 2);
    EXPECT_TRUE(waitUntil([&] { return !std::filesystem::exists(entry); })) << "the login entry stayed";
}

// A prompt opens where the cat, which floats above every window, does not cover it; it takes the
// keyboard, and what is typed into it is saved.
template <typename Session>
void aPromptOpensClearOfTheCatAndTakesTyping(const Session& session) {
    _XDisplay* display = session.desktop().connection();
    const std::string title = "Set Stretch Reminder";
    // Where the panel is before the prompt: a cat left alone for a while has hidden at the edge.
    const std::optional<Area> home = panelNow(session);
    // With both reminders on, and "Start at Login" and the history's rows in the menu.
    const std::optional<int> fromEnd = menuRowFromEnd(
        "Set Stretch Reminder...",
        {.stretchReminderOn = true, .waterReminderOn = true, .startAtLogin = false, .keepHistory = true});
    ASSERT_TRUE(fromEnd);
    chooseFromEnd(session, *fromEnd);
    unsigned long prompt = 0;
    ASSERT_TRUE(waitUntil([&] {
        for (const unsigned long window : visibleWindows(display, {{}, {}, session.appPid()})) {
            if (windowTitle(display, window) == title) prompt = window;
        }
        return prompt != 0;
    })) << "no prompt \"" << title << "\"";

    std::optional<Area> frame;
    std::optional<Area> panel;
    const bool clear = waitUntil([&] {
        frame = framedArea(display, prompt);
        panel = panelNow(session);
        return frame && panel && !overlap(*frame, *panel);
    });
    ASSERT_TRUE(clear) << "the prompt at " << (frame ? text(*frame) : "?") << " lies under the panel at "
                       << (panel ? text(*panel) : "?");
    // On the screen, the prompt shows: it is mostly the light grey of a dialog.
    const bool shown = waitUntil([&] {
        const Screenshot shot = session.grab(*framedArea(display, prompt));
        const auto light = std::count_if(shot.pixels().begin(), shot.pixels().end(), [](const Rgb& p) {
            return p.red > 200 && p.green > 200 && p.blue > 200;
        });
        return light * 2 > static_cast<long>(shot.pixels().size());
    });
    EXPECT_TRUE(shown) << "the prompt at " << text(*frame) << " does not show on the screen";

    const bool focused = waitUntil([&] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        return focus == prompt;
    });
    ASSERT_TRUE(focused) << "the prompt did not get the keyboard";
    const UserInput input = session.input();
    ASSERT_TRUE(input.key("ctrl+a"));
    ASSERT_TRUE(input.type("12:00", 0.03));
    ASSERT_TRUE(input.key("Return"));
    const std::string settings = settingsFile(session.environment());
    EXPECT_TRUE(waitUntil([&] { return lineStartingWith(settings, "stretchInterval=") == "stretchInterval=720"; }))
        << "the typed interval was not saved: " << fileText(settings);
    EXPECT_TRUE(waitUntil([&] { return windowTitle(display, prompt).empty(); })) << "the prompt stayed";
    // A panel that stepped aside for the prompt is back.
    EXPECT_TRUE(waitUntil([&] { return panelNow(session) == home; }))
        << "the panel is at " << text(panelNow(session).value_or(Area{})) << ", not back at " << text(home.value_or(Area{}));
}

// On an X11 desktop (Xvfb and openbox), where the window manager puts the prompt where it is asked.
TEST(OnX11Desktop, APromptOpensClearOfTheCatAndTakesTyping) {
    const DesktopSession session;
    ASSERT_TRUE(session.failure().empty()) << session.failure();
    aPromptOpensClearOfTheCatAndTakesTyping(session);
}

template <WaylandDesktopKind kind>
struct Desktop {
    static constexpr WaylandDesktopKind value = kind;
};

struct DesktopNames {
    template <typename D>
    static std::string GetName(int) {
        switch (D::value) {
        case WaylandDesktopKind::gnome:
            return "Gnome";
        case WaylandDesktopKind::kde:
            return "Kde";
        case WaylandDesktopKind::wlroots:
            return "Wlroots";
        }
        return "";
    }
};

// One desktop with the program on it for all the tests of a desktop, since starting one takes
// seconds; the program reads a fake keyboard and mouse (the compositor itself has no devices).
template <typename D>
class OnWaylandDesktop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        devices = new FakeInputDevices;
        keyboard = devices->add(FakeInputDevices::Kind::keyboard);
        mouse = devices->add(FakeInputDevices::Kind::mouse);
        session = new WaylandSession(D::value, devices->childEnvironment());
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
        delete devices;
        devices = nullptr;
    }
    // A desktop that cannot start here fails every test, loudly.
    void SetUp() override { ASSERT_TRUE(session->failure().empty()) << session->failure(); }

    static inline FakeInputDevices* devices = nullptr;
    static inline FakeInputDevices::Device keyboard;
    static inline FakeInputDevices::Device mouse;
    static inline WaylandSession* session = nullptr;
};

using Desktops = ::testing::Types<Desktop<WaylandDesktopKind::gnome>, Desktop<WaylandDesktopKind::kde>,
                                  Desktop<WaylandDesktopKind::wlroots>>;
TYPED_TEST_SUITE(OnWaylandDesktop, Desktops, DesktopNames);

// The window is the user's latest, raised and active; the cat stays above it, and the window shows
// through the panel around the cat.
TYPED_TEST(OnWaylandDesktop, ThePanelFloatsAboveARaisedX11Window) {
    const WaylandSession& session = *this->session;
    const Rgb ground{200, 60, 160};
    const ColourWindow cover(session.desktop().connection(),
                             Area{0, 0, session.desktop().width(), session.desktop().height()}, ground);
    activate(session.desktop().connection(), cover.id());
    raiseWindow(session.desktop().connection(), cover.id());
    std::string seen;
    const bool above = waitUntil([&] {
        const std::optional<Area> panel = panelNow(session);
        return panel && (seen = panelOverGround(session.grab(*panel), ground)).empty();
    });
    EXPECT_TRUE(above) << seen;
}

// A native Wayland window, which XWayland knows nothing of: weston's terminal, full-screen,
// filled with spaces on a green ground.
TYPED_TEST(OnWaylandDesktop, ThePanelFloatsAboveANativeWaylandWindow) {
    const WaylandSession& session = *this->session;
    const std::string fill = session.environment().at("HOME") + "/green.sh";
    std::ofstream(fill) << "#!/bin/sh\nprintf '\\033[48;5;71m'\nhead -c 400000 /dev/zero | tr '\\0' ' '\nexec sleep 600\n";
    ASSERT_EQ(chmod(fill.c_str(), 0755), 0);
    ChildProcess::Environment environment = session.desktop().environment();
    environment.erase("DISPLAY");
    const ChildProcess terminal(
        session.desktop().asDesktopUser({"weston-terminal", "--fullscreen", "--shell=" + fill}), environment);
    std::string seen;
    const bool above = waitUntil([&] {
        const std::optional<Area> panel = panelNow(session);
        if (!panel) return false;
        // The ground as the terminal shows it, beside the panel (the terminal may be translucent).
        const int besideX = panel->x > 100 ? panel->x - 40 : panel->x + panel->width + 40;
        const Rgb ground = session.grab(Area{besideX, panel->y + 20, 1, 1}).at(0, 0);
        if (ground.green < ground.red + 40 || ground.green < ground.blue + 40) {
            seen = "no green terminal beside the panel";
            return false;
        }
        return (seen = panelOverGround(session.grab(*panel), ground)).empty();
    });
    EXPECT_TRUE(above) << seen;
}

// Keys typed on a keyboard of the seat, in whatever window: the cat types, and runs hot.
TYPED_TEST(OnWaylandDesktop, TypedKeysHeatTheCat) {
    const WaylandSession& session = *this->session;
    const bool hot = waitUntil([&] {
        // Six keys each time round, which takes well under a second: faster than the pace that
        // makes the cat hot.
        InputEvents keys;
        for (const std::uint16_t key : {KEY_A, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H}) keys = keys + keyDown(key) + keyUp(key);
        this->devices->send(this->keyboard, keys);
        const std::optional<Area> panel = panelNow(session);
        return panel && showsTypingHot(session.grab(*panel));
    });
    EXPECT_TRUE(hot) << "the cat did not type hot; the program printed:\n" << session.appOutput();
}

// Over a native window or the bare desktop XWayland does not see the pointer move; the eyes follow
// the fake mouse's motion from where XWayland saw the pointer last.
TYPED_TEST(OnWaylandDesktop, AFakeMouseTurnsTheEyesAwayFromX11Windows) {
    const WaylandSession& session = *this->session;
    const std::string seen = eyesFollowTheProgramsMouse(
        session.desktop(), session.appPid(), [&] { this->devices->send(this->keyboard, keyDown(KEY_A) + keyUp(KEY_A)); },
        [&](int dx) { this->devices->send(this->mouse, motion(dx, 0)); });
    EXPECT_EQ(seen, "") << "the program printed:\n" << session.appOutput();
}

TYPED_TEST(OnWaylandDesktop, WithoutATrayTheCatsMenuCarriesStartAtLogin) {
    startAtLoginFromTheCatsMenu(*this->session);
}

TYPED_TEST(OnWaylandDesktop, APromptOpensClearOfTheCatAndTakesTyping) {
    aPromptOpensClearOfTheCatAndTakesTyping(*this->session);
}

}  // namespace
}  // namespace whiskora::testing
