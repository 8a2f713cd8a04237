#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness/DesktopSession.h"
#include "tests/e2e/harness/RandrMonitors.h"
#include "tests/e2e/harness/Waiting.h"
#include "tests/e2e/harness/WindowLookup.h"

namespace whiskora {
namespace {

using testing::Area;
using testing::DesktopSession;
using testing::SessionOptions;

Area panelNow(const DesktopSession& session) {
    _XDisplay* display = session.desktop().connection();
    const auto panel = testing::launchedPanel(display, session.appPid());
    return panel ? testing::windowArea(display, *panel).value_or(Area{}) : Area{};
}

bool whollyOn(const Area& panel, int width, int height) {
    return panel.width > 0 && panel.x >= 0 && panel.y >= 0 && panel.x + panel.width <= width &&
           panel.y + panel.height <= height;
}

std::string text(const Area& a) {
    return std::to_string(a.width) + "x" + std::to_string(a.height) + "+" + std::to_string(a.x) + "+" +
           std::to_string(a.y);
}

// 1920 × 1080 pixels at twice the density are 960 × 540 points: the panel's start at 500 points
// above the bottom would put its top 120 points above the screen.
TEST(Screens, ThePanelStartsWhollyOnASmallScreen) {
    SessionOptions options;
    options.desktop.screenWidth = 1920;
    options.desktop.screenHeight = 1080;
    options.programEnvironment = {{"QT_SCALE_FACTOR", "2"}};
    DesktopSession session(options);
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    const Area panel = panelNow(session);
    EXPECT_TRUE(whollyOn(panel, 1920, 1080)) << text(panel);
    // Moved no farther than onto the screen: the top edge on the screen's, x as it was.
    EXPECT_EQ(panel.x, 1000);
    EXPECT_EQ(panel.y, 0);
}

// Started while no monitor is on, the panel comes onto the screen once one is.
TEST(Screens, ThePanelComesOntoAScreenThatIsAddedAfterTheStart) {
    SessionOptions options;
    options.desktop.outputOff = true;
    DesktopSession session(options);
    ASSERT_EQ(session.failure(), "") << session.appOutput();
    ASSERT_TRUE(testing::turnOutputOn(session.desktop().connection()));
    const int width = session.desktop().width();
    const int height = session.desktop().height();
    Area panel;
    EXPECT_TRUE(testing::waitUntil([&] { return whollyOn(panel = panelNow(session), width, height); }))
        << text(panel) << "\n" << session.appOutput();
}

}  // namespace
}  // namespace whiskora
