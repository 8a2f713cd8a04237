#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include <X11/Xlib.h>

#include "engine/PetState.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"
#include "tests/e2e/harness/DesktopSession.h"
#include "tests/e2e/harness/PanelLayout.h"
#include "tests/e2e/harness/ScreenshotFile.h"
#include "tests/e2e/harness/Waiting.h"
#include "tests/e2e/harness/WindowLookup.h"

namespace whiskora {
namespace {

using testing::Area;
using testing::DesktopSession;
using testing::Rgb;
using testing::Screenshot;
namespace layout = testing::panel_layout;

constexpr Rgb desktopColour{200, 40, 160};

// The resident memory of a process, in kB; 0 when it is gone.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string name;
    for (std::string line; std::getline(status, line);) {
        long kb = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &kb) == 1) return kb;
    }
    return 0;
}

// The program's override-redirect windows other than the panel: its open menus.
int openMenus(const DesktopSession& session) {
    _XDisplay* display = session.desktop().connection();
    const auto panel = testing::launchedPanel(display, session.appPid());
    int menus = 0;
    for (const unsigned long window : testing::shownWindowsOf(display, session.appPid())) {
        XWindowAttributes attributes{};
        if (window != panel && XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect) {
            ++menus;
        }
    }
    return menus;
}

// Whether someone holds the keyboard: an open menu does, once it takes the keys typed.
bool keyboardIsGrabbed(_XDisplay* display) {
    const int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync,
                                     CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    return result == AlreadyGrabbed;
}

std::string at(int value) { return std::to_string(value); }

Area panelNow(const DesktopSession& session) {
    _XDisplay* display = session.desktop().connection();
    const auto panel = testing::launchedPanel(display, session.appPid());
    return panel ? testing::windowArea(display, *panel).value_or(Area{}) : Area{};
}

bool rightClickOnTheCat(const DesktopSession& session) {
    const Area panel = panelNow(session);
    return session.xdotool({"mousemove", at(panel.x + layout::catCentreX), at(panel.y + layout::catCentreY), "click", "3"});
}

// A stuck button or a script: thousands of right-clicks queued at once.
TEST(ContextMenu, ARightClickStormOpensOneMenuAtATimeAndTheProgramLivesOn) {
    DesktopSession session;
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    const long before = residentKb(session.appPid());
    const Area panel = session.panel();
    ASSERT_TRUE(session.xdotool({"mousemove", at(panel.x + layout::catCentreX), at(panel.y + layout::catCentreY)}));
    ASSERT_TRUE(session.xdotool({"click", "--repeat", "3000", "--delay", "0", "3"}));

    // Escape closes the open menu; the storm may still open another while it drains. Done once
    // no menu is open and none has opened for a moment.
    int most = 0;
    const bool settled = testing::waitUntil(
        [&] {
            const int menus = openMenus(session);
            most = std::max(most, menus);
            if (menus > 0) session.xdotool({"key", "Escape"});
            return menus == 0 && testing::waitUntil([&] { return openMenus(session) > 0; }, 1.0) == false;
        },
        60);
    const long after = residentKb(session.appPid());
    std::printf("resident memory: %ld kB before the storm, %ld kB after it\n", before, after);
    RecordProperty("rss_before_kb", std::to_string(before));
    RecordProperty("rss_after_kb", std::to_string(after));

    EXPECT_TRUE(settled) << openMenus(session) << " menus stay open";
    EXPECT_LE(most, 1) << "menus open at once";
    EXPECT_GT(after, 0) << "the program ended: " << session.appOutput();
    EXPECT_LT(after - before, 16 * 1024) << "kB more after the storm";
    // The menu still opens.
    ASSERT_TRUE(rightClickOnTheCat(session));
    EXPECT_TRUE(testing::waitUntil([&] { return openMenus(session) == 1; }));
}

// Cells of the cat at the right edge that do not show the peeking cat: where it is transparent the
// desktop shows; the columns past the screen's edge are not looked at.
int cellsOffThePeekingCat(const Screenshot& shot, int screenWidth) {
    SpriteLook peeking;
    peeking.isHiding = true;
    const SpriteImage cat = spriteImage(peeking);
    int off = 0;
    for (int row = 0; row < gridSize; ++row) {
        for (int column = 0; column < gridSize; ++column) {
            const int x = column * layout::cellSize + layout::cellSize / 2;
            if (shot.x() + x >= screenWidth) continue;
            const Color& colour = cat[static_cast<std::size_t>(row * gridSize + column)];
            const Rgb& seen = shot.at(x, layout::catAreaTop + row * layout::cellSize + layout::cellSize / 2);
            const bool transparent = colour.opacity < 1.0;
            if (transparent != (seen == desktopColour)) ++off;
        }
    }
    return off;
}

// Up, Up and Return on the menu are the user choosing "Hide", not typing: the cat hides.
TEST(ContextMenu, HideChosenWithTheKeyboardHidesTheCat) {
    DesktopSession session;
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    session.paintDesktop(desktopColour);
    _XDisplay* display = session.desktop().connection();
    ASSERT_TRUE(rightClickOnTheCat(session));
    ASSERT_TRUE(testing::waitUntil([&] { return openMenus(session) == 1 && keyboardIsGrabbed(display); }))
        << "no menu took the keyboard";
    // Real key presses, as the keyboard makes them: the bottom row is "Quit", the one above "Hide".
    ASSERT_TRUE(session.xdotool({"key", "--delay", "50", "Up", "Up", "Return"}));

    const int width = session.desktop().width();
    const int edgeX = width - layout::width + 10;
    ASSERT_TRUE(testing::waitUntil([&] { return panelNow(session).x == edgeX; }))
        << "the panel is at " << panelNow(session).x << ", not at the edge";
    // Left alone the cat would hide again after 15 s: it must peek well before.
    int off = -1;
    EXPECT_TRUE(testing::waitUntil(
        [&] {
            off = cellsOffThePeekingCat(session.grab(testing::onScreen(display, panelNow(session))), width);
            return off == 0;
        },
        6.0))
        << off << " cells are not the peeking cat's: the keys woke it";
    if (HasFailure()) testing::savePng(session.grab(testing::onScreen(display, panelNow(session))), "HideWithKeyboard.png");
}

// The harness right-clicks as soon as the panel is marked as launched: the menu opens.
TEST(ContextMenu, TheFirstRightClickAfterLaunchOpensTheMenu) {
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        DesktopSession session;
        ASSERT_EQ(session.failure(), "") << session.appOutput();
        ASSERT_TRUE(rightClickOnTheCat(session));
        EXPECT_TRUE(testing::waitUntil([&] { return openMenus(session) == 1; }, 20)) << session.appOutput();
    }
}

}  // namespace
}  // namespace whiskora
