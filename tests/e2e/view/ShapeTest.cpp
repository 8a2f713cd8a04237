#include <gtest/gtest.h>

#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "tests/e2e/view/BlackWatch.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb pink{200, 40, 160};

// A rectangle of sprite cells as panel pixels.
Area cells(int x, int y, int width, int height) {
    return {x * layout::cellSize, layout::catAreaTop + y * layout::cellSize, width * layout::cellSize,
            height * layout::cellSize};
}

// Without a compositor the window's shape changes together with its picture: bursts of screenshots
// while the tail wags (a stretch reminder) or while the cat blips away to the screen's edge (left
// alone, it hides) show no black pixel but the cat's own black cells.
using ShapeTest = SharedDesktopTest;

TEST_F(ShapeTest, FollowsThePictureWhileTheTailWags) {
    paintDesktop(desktop->connection(), pink);
    home.writeSettings("[General]\nstretchInterval=2\nwaterInterval=0\n");
    ASSERT_TRUE(start());
    // The reminder tints the fur yellow (cell 10, 12).
    const auto [x, y] = ProgramDriver::cell(10, 12);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Rgb fur = driver->panelPixel(x, y);
            return fur.red > 200 && fur.green > 150 && fur.blue < 60;
        },
        20))
        << "no stretch reminder";
    // The cat area below the bubble, whose border's lower edge lies on its top row; black only in
    // the six caret cells of the closed eyes.
    const BlackWatch watch = watchForStrayBlack(
        desktop->connection(), program->panelWindow(),
        {0, layout::catAreaTop + 1, layout::width, layout::height - layout::catAreaTop - 1},
        {cells(7, 8, 1, 1), cells(8, 7, 1, 1), cells(9, 8, 1, 1), cells(16, 8, 1, 1), cells(17, 7, 1, 1),
         cells(18, 8, 1, 1)},
        3, false);
    EXPECT_EQ(watch.strayShots, 0) << "of " << watch.shots << " shots";
    EXPECT_GE(watch.pictures, 2u) << "the watch did not see the animation";
}

TEST_F(ShapeTest, FollowsThePictureWhileTheCatBlipsToTheEdge) {
    paintDesktop(desktop->connection(), pink);
    home.writeSettings("[General]\nstretchInterval=0\nwaterInterval=0\n");
    ASSERT_TRUE(start());
    // The whole panel until 1 s after it jumped; black only where the eyes can be, seated (pupils
    // in any direction, or the carets of a stretch) or peeking, squashed towards the middle row.
    const BlackWatch watch =
        watchForStrayBlack(desktop->connection(), program->panelWindow(), {0, 0, layout::width, layout::height},
                           {cells(7, 7, 4, 8), cells(16, 7, 4, 8), cells(13, 8, 4, 11)}, 1, true);
    EXPECT_TRUE(watch.moved) << "the window never moved";
    EXPECT_EQ(watch.strayShots, 0) << "of " << watch.shots << " shots";
    EXPECT_GE(watch.pictures, 5u) << "the watch did not see the animation";
}

}  // namespace
}  // namespace whiskora::testing
