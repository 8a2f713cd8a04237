#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/ClientWindow.h"
#include "harness/CompositorScreenshot.h"
#include "harness/PanelLayout.h"
#include "harness/Program.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb desktopColour{waylandDesktopColour[0], waylandDesktopColour[1], waylandDesktopColour[2]};

// The program on one Wayland desktop with XWayland that the suite's tests share.
class WaylandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DesktopOptions options;
        options.session = SessionType::wayland;
        desktop = new VirtualDesktop(options);
        // Weston fades its screen in from black as it starts: nothing is read before it shows the
        // desktop's colour.
        if (desktop->failure().empty()) waitUntil([] { return pixel(0, 0) == desktopColour; }, 60);
    }
    static void TearDownTestSuite() {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override {
        ASSERT_EQ(desktop->failure(), "");
        program = std::make_unique<Program>(*desktop, home);
        ASSERT_EQ(program->failure(), "");
    }

    void TearDown() override {
        if (HasFailure()) ADD_FAILURE() << "the program printed:\n" << program->output();
        program.reset();
    }

    // The compositor's pixel: what XWayland's screen holds is not what the compositor shows.
    static Rgb pixel(int x, int y) {
        const auto shot = grabCompositor(*desktop, {x, y, 1, 1});
        return shot ? shot->at(0, 0) : Rgb{-1, -1, -1};
    }

    static inline VirtualDesktop* desktop = nullptr;
    ProgramHome home;
    std::unique_ptr<Program> program;
};

// On a Wayland desktop the panel is an X11 window through XWayland, in the same state as on X11:
// 120 × 160 with its bottom-left corner 500 points right of and above the screen's bottom-left,
// left alone by the window manager, never asking for the focus, the cat drawn on a transparent
// ground, and still drawn under a window shown over it.
TEST_F(WaylandTest, ThePanelIsAnX11WindowInTheSameStateAsOnX11) {
    const Area panel = program->panel();
    EXPECT_EQ(panel, (Area{500, desktop->height() - 500 - layout::height, layout::width, layout::height}));
    EXPECT_TRUE(isOverrideRedirect(desktop->connection(), program->panelWindow()))
        << "the window manager manages the panel";
    EXPECT_EQ(asksForFocus(desktop->connection(), program->panelWindow()), false) << "asks for input focus";

    const int catX = panel.x + layout::catCentreX;
    const int catY = panel.y + layout::catCentreY;
    ASSERT_TRUE(waitUntil([&] { return !(pixel(catX, catY) == desktopColour); }, 60)) << "no cat drawn";
    const Rgb cat = pixel(catX, catY);
    EXPECT_EQ(pixel(panel.x + 2, panel.y + 2), desktopColour) << "the ground around the cat";

    const ClientWindow cover(desktop->displayName(), {"cover", {450, 300, 400, 300}});
    ASSERT_EQ(cover.failure(), "");
    EXPECT_TRUE(waitUntil([&] { return pixel(panel.x - 10, catY) == Rgb{255, 255, 255}; }, 60))
        << "the covering window beside the cat";
    EXPECT_EQ(pixel(catX, catY), cat) << "cat under a window shown over it";
}

// On a Wayland desktop with no input service and where /dev/input gives no keyboard, the cat does
// not claim to see typing everywhere: it says access is not granted, what is missing and how to
// grant it, then keeps running.
TEST_F(WaylandTest, WithoutAKeyboardInDevInputAccessIsNotGranted) {
    // The tray line comes first; the permission lines follow it.
    const std::string expected =
        "No system tray: Start at Login is in the cat's menu.\n"
        "Accessibility access not granted. Global event tracking (mouse + keyboard) requires permission.\n"
        "On Wayland, typing in other programs is seen through Whiskora's input service, which did not answer, or "
        "by reading /dev/input, where no keyboard was found. The service tells Whiskora how many keys were pressed, "
        "never which: install the whiskora package, or enable it with \"sudo systemctl enable --now "
        "whiskora-input.socket\".\n"
        "Starting bulletproof keyboard counter...\n";
    EXPECT_EQ(program->output().substr(0, expected.size()), expected);
    EXPECT_FALSE(program->hasEnded()) << "the program did not keep running";
}

// A Wayland desktop without XWayland: the program says what is missing in one line and ends with a
// failure, before any window or Qt message.
TEST(WaylandWithoutXWayland, TheProgramSaysSoAndEnds) {
    DesktopOptions options;
    options.session = SessionType::waylandWithoutXWayland;
    const VirtualDesktop desktop(options);
    ASSERT_EQ(desktop.failure(), "");
    const ProgramHome home;
    const std::string out = home.folder() + "/out";
    const std::string err = home.folder() + "/err";
    const int status = ChildProcess::run(
        {"sh", "-c", "exec \"$0\" >\"$1\" 2>\"$2\"", programBinary(), out, err}, home.environment(desktop));
    EXPECT_NE(status, 0) << "the program ended with 0";
    EXPECT_EQ(fileText(out), "") << "it printed on stdout";
    EXPECT_EQ(fileText(err),
              "whiskora: no XWayland in this Wayland session (DISPLAY is not set); the cat's window needs it\n");
}

}  // namespace
}  // namespace whiskora::testing
