#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "harness/ClientWindow.h"
#include "harness/CompositingManager.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb fur{38, 38, 38};

// Clicks on pixels the cat leaves fully transparent reach the window below it, with or without a
// compositor; a press on the cat is still the cat's: it picks the cat up and drags it.
class ClickThroughTest : public SharedDesktopTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClickThroughTest, ClicksBesideTheCatReachTheWindowBelowAndAPressOnItIsTheCats) {
    std::unique_ptr<CompositingManager> compositor;
    if (GetParam()) {
        compositor = std::make_unique<CompositingManager>(desktop->displayName(), std::vector<std::string>{});
        ASSERT_EQ(compositor->failure(), "");
    }
    ASSERT_TRUE(start());
    const Area panel = program->panel();
    const int x = panel.x;
    const int y = panel.y;

    // A window of another client under the whole panel, noting the presses it receives.
    ClientWindow below(desktop->displayName(), {"below", {x - 90, y - 70, 300, 300}});
    ASSERT_EQ(below.failure(), "");
    const auto area = windowArea(desktop->connection(), below.id());
    ASSERT_TRUE(area);
    ASSERT_TRUE(area->x <= x && area->y <= y && area->x + area->width >= x + layout::width &&
                area->y + area->height >= y + layout::height)
        << "the window below is not under the panel";
    // The panel stays above it.
    const auto [catX, catY] = driver->catCentre();
    ASSERT_TRUE(driver->waitPixel(catX, catY, fur, 10)) << "no cat over the window below";

    const auto pressedBelow = [&](int px, int py) {
        const auto presses = below.presses();
        return std::find(presses.begin(), presses.end(), std::pair{px, py}) != presses.end();
    };
    // The empty strip above the cat, and a transparent cell beside its body (cell 0, 15).
    for (const auto& [px, py] : {std::pair{layout::width / 2, layout::stripHeight / 2}, ProgramDriver::cell(0, 15)}) {
        // A compositor may take a moment to draw the panel over the new window; black that stays is a fault.
        EXPECT_TRUE(driver->waitNotPixel(x + px, y + py, {0, 0, 0}, 10)) << "a black pixel at " << px << "," << py;
        driver->input().jumpTo(x + px, y + py);
        driver->input().click(1);
        EXPECT_TRUE(waitUntil([&] { return pressedBelow(x + px, y + py); }, 10))
            << "a click at " << px << "," << py << " of the panel did not reach the window below";
    }

    // A press on the cat picks it up (its held pose has fur beside the seated body) and drags it.
    const auto [heldX, heldY] = ProgramDriver::cell(2, 20);
    const auto held = [&] { return driver->pixel(x + heldX, y + heldY) == fur; };
    ASSERT_FALSE(held()) << "the cat looks held before any press";
    driver->input().jumpTo(catX, catY);
    driver->input().press(1);
    EXPECT_TRUE(waitUntil(held, 10)) << "a press on the cat did not pick it up";
    driver->input().moveBy(30, 20);
    EXPECT_TRUE(driver->waitPanelAt(x + 30, y + 20, 10)) << "the cat was not dragged";
    driver->input().release(1);
    EXPECT_FALSE(pressedBelow(catX, catY)) << "the press on the cat reached the window below";
}

INSTANTIATE_TEST_SUITE_P(CompositorOrNot, ClickThroughTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithACompositor" : "WithoutACompositor"; });

}  // namespace
}  // namespace whiskora::testing
