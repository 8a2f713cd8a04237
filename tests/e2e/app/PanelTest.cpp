#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "harness/ClientWindow.h"
#include "harness/CompositingManager.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"
#include "harness/WindowManagerSync.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb blue{40, 120, 200};
constexpr Rgb pink{200, 40, 160};

using PanelTest = SharedDesktopTest;

// The panel at launch: 120 × 160 with its bottom-left corner 500 points right of and above the
// screen's bottom-left, above other windows, on every workspace, never asking for the focus.
TEST_F(PanelTest, StartsInPlaceAboveEveryWindowOnEveryWorkspaceWithoutTheFocus) {
    paintDesktop(desktop->connection(), blue);
    ASSERT_TRUE(start());
    // Launched means tracking: the program has said so before it marked its panel.
    for (const char* line : {"Accessibility access checked: Granted.\n", "Starting bulletproof keyboard counter...\n"}) {
        EXPECT_NE(program->output().find(line), std::string::npos) << "the panel says launched before tracking began";
    }
    const Area panel = program->panel();
    EXPECT_EQ(panel, (Area{500, desktop->height() - 500 - 160, 120, 160}));
    EXPECT_EQ(asksForFocus(desktop->connection(), program->panelWindow()), false);
    // Taskbars, pagers and window switchers show the windows listed here.
    const auto clients = propertyWords(desktop->connection(), rootWindow(desktop->connection()), "_NET_CLIENT_LIST");
    EXPECT_EQ(std::count(clients.begin(), clients.end(), program->panelWindow()), 0) << "in the taskbar";

    // The cat's middle is drawn, whatever workspace is current and whatever window is raised over it.
    const auto [catX, catY] = driver->catCentre();
    ASSERT_FALSE(driver->pixel(catX, catY) == blue) << "no cat drawn";
    const Rgb cat = driver->pixel(catX, catY);

    ASSERT_TRUE(switchWorkspace(desktop->connection(), 2)) << "could not switch workspace";
    EXPECT_TRUE(waitUntil([&] { return !visibleWindows(desktop->connection(), {"Whiskora", {}, program->pid()}).empty(); }))
        << "panel gone on another workspace";
    EXPECT_EQ(driver->pixel(catX, catY), cat) << "cat on another workspace";

    {
        ClientWindow cover(desktop->displayName(), {"cover", {450, 300, 400, 300}});
        ASSERT_EQ(cover.failure(), "");
        ASSERT_TRUE(activate(desktop->connection(), cover.id()));
        raiseWindow(desktop->connection(), cover.id());
        // The raise has been carried out once the window manager has handled it, and the covering
        // window is drawn once its white shows just beside the cat.
        ASSERT_TRUE(syncWithWindowManager(desktop->connection()));
        EXPECT_TRUE(driver->waitPixel(panel.x - 10, catY, {255, 255, 255})) << "the covering window is not drawn";
        EXPECT_EQ(driver->pixel(catX, catY), cat) << "cat under a raised window";
    }
    EXPECT_TRUE(switchWorkspace(desktop->connection(), 0));
}

// Around the cat the desktop shows through: without a compositor (the window is shaped), with one
// (per-pixel alpha), and when the compositor goes away while the cat is up.
void expectSeeThrough(const ProgramDriver& driver, const char* what) {
    SCOPED_TRACE(what);
    const Area panel = driver.panel();
    const int w = layout::width;
    const int h = layout::height;
    // Corners, the empty bubble strip, and the cells either side of the cat's head, between its
    // whiskers (cells 1 and 28 of row 10).
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{w - 2, 1}, std::pair{w / 2, layout::stripHeight / 2},
                               std::pair{1, h - 2}, std::pair{w - 2, h - 2}, ProgramDriver::cell(1, 10),
                               ProgramDriver::cell(28, 10)}) {
        EXPECT_TRUE(driver.waitPixel(panel.x + x, panel.y + y, pink))
            << "panel pixel " << x << "," << y << " is not the desktop";
    }
    const auto [catX, catY] = driver.catCentre();
    EXPECT_FALSE(driver.pixel(catX, catY) == pink) << "no cat";
}

TEST_F(PanelTest, TheDesktopShowsAroundTheCatWithoutACompositor) {
    paintDesktop(desktop->connection(), pink);
    ASSERT_TRUE(start());
    expectSeeThrough(*driver, "without a compositor");
}

TEST_F(PanelTest, TheDesktopShowsAroundTheCatWithACompositorAndAfterItStops) {
    CompositingManager compositor(desktop->displayName(), {});
    ASSERT_EQ(compositor.failure(), "");
    paintDesktop(desktop->connection(), pink);
    ASSERT_TRUE(start());
    expectSeeThrough(*driver, "with a compositor");
    ASSERT_TRUE(compositor.stop());
    expectSeeThrough(*driver, "after the compositor stopped");
}

// Under a compositor that draws shadows the panel casts none: just outside it, and through its
// transparent parts, the desktop shows as it is.
TEST_F(PanelTest, CastsNoShadow) {
    CompositingManager compositor(desktop->displayName(), {"--shadow"});
    ASSERT_EQ(compositor.failure(), "");
    paintDesktop(desktop->connection(), pink);
    ASSERT_TRUE(start());
    const Area panel = program->panel();
    // Once the cat shows, the compositor has drawn the panel, and any shadow of it with it.
    const auto [catX, catY] = driver->catCentre();
    ASSERT_TRUE(driver->waitNotPixel(catX, catY, pink, 10)) << "no cat drawn";
    // Beside each edge and corner, a few pixels out (a shadow spreads over some twenty), and inside
    // the panel where nothing is drawn: its corners and the empty strip. A shadow would stay, so the
    // desktop is waited for while the compositor finishes drawing the panel.
    const int w = layout::width;
    const int h = layout::height;
    for (const auto& [x, y] : {std::pair{-3, h / 2}, {-12, h / 2}, {w + 3, h / 2}, {w + 10, h / 2}, {w / 2, -3},
                               {w / 2, -12}, {w / 2, h + 3}, {w / 2, h + 10}, {-5, -5}, {w + 5, -5}, {-5, h + 5},
                               {w + 5, h + 5}, {1, 1}, {w - 2, 1}, {w / 2, layout::stripHeight / 2}, {1, h - 2},
                               {w - 2, h - 2}}) {
        EXPECT_TRUE(driver->waitPixel(panel.x + x, panel.y + y, pink, 10)) << "at " << x << "," << y << " from the panel's corner";
    }
}

// A full-screen window over the panel's place does not hide the cat, which still takes clicks
// without taking the focus from it, and can still be dragged.
TEST_F(PanelTest, StaysAboveAFullScreenWindowAndIsDraggedWithoutTakingItsFocus) {
    paintDesktop(desktop->connection(), blue);
    ASSERT_TRUE(start());
    const Area panel = program->panel();
    const auto [catX, catY] = driver->catCentre();
    ASSERT_TRUE(driver->waitNotPixel(catX, catY, blue, 10)) << "no cat drawn";
    const Rgb cat = driver->pixel(catX, catY);
    const auto catAt = [&](int x, int y) {
        return driver->pixel(x + layout::catCentreX, y + layout::catCentreY) == cat;
    };

    constexpr Rgb green{0, 200, 0};
    ClientWindow cover(desktop->displayName(), {"fullscreen-cover", {0, 0, 400, 300}, green, true});
    ASSERT_EQ(cover.failure(), "");
    ASSERT_TRUE(waitUntil(
        [&] {
            return windowArea(desktop->connection(), cover.id()) == Area{0, 0, desktop->width(), desktop->height()} &&
                   activeWindow(desktop->connection()) == cover.id() && driver->pixel(0, 0) == green &&
                   driver->pixel(desktop->width() - 1, desktop->height() - 1) == green;
        },
        20))
        << "the cover did not go full-screen and active";

    // Around the cat the full-screen window shows; the cat itself stays drawn over it.
    EXPECT_TRUE(driver->waitPixel(panel.x + 1, panel.y + 1, green, 10)) << "the full-screen window is not under the panel";
    EXPECT_TRUE(waitUntil([&] { return catAt(panel.x, panel.y); }, 10)) << "cat covered by the full-screen window";

    // A drag over the full-screen window moves the panel and leaves the focus where it was. Over the
    // full-screen window, its colour is the ground the held cat is told from.
    ASSERT_TRUE(driver->pressCat(green)) << "the cat was not picked up";
    for (int i = 0; i < 10; ++i) driver->input().moveBy(13, -7);
    driver->input().release(1);
    EXPECT_TRUE(driver->waitPanelAt(panel.x + 130, panel.y - 70, 10)) << "the panel did not follow a drag by 130,-70";
    EXPECT_TRUE(waitUntil([&] { return catAt(panel.x + 130, panel.y - 70); }, 10)) << "cat covered after the drag";
    EXPECT_EQ(activeWindow(desktop->connection()), cover.id()) << "the click on the cat took the focus";
}

// On a desktop of two monitors side by side, the cat dragged from the primary one onto the other
// hides at the right edge of that other monitor: its panel sticks out 10 points past that edge.
TEST(TwoMonitors, TheCatHidesAtTheEdgeOfTheMonitorItIsOn) {
    // The primary monitor on the right, smaller and lower: neither its right edge nor the desktop's
    // (the same one) is where the cat must go, and points count up from its bottom-left corner.
    DesktopOptions options;
    options.monitors = {{{0, 0, 1280, 1024}, false}, {{1280, 0, 1024, 768}, true}};
    const VirtualDesktop desktop(options);
    ASSERT_EQ(desktop.failure(), "");
    paintDesktop(desktop.connection(), pink);
    const ProgramHome home;
    Program program(desktop, home);
    ASSERT_EQ(program.failure(), "");
    const ProgramDriver driver(desktop, program);

    // At launch: 500 points right of and above the primary's bottom-left corner.
    EXPECT_EQ(program.panel().x, 1280 + 500);
    EXPECT_EQ(program.panel().y, 768 - 500 - layout::height) << "the panel does not start on the primary monitor";

    // Onto the left monitor, and "Hide".
    ASSERT_TRUE(driver.dragCat(pink, -1300, 300, 10));
    const int y = program.panel().y;
    ASSERT_TRUE(driver.choose("Hide", {}));
    EXPECT_TRUE(driver.waitPanelAt(1280 - layout::width + 10, y));
}

}  // namespace
}  // namespace whiskora::testing
