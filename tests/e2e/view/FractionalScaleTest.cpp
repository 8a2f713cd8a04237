#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "engine/CatSize.h"
#include "presentation/PanelSize.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb pink{200, 40, 160};

// Where the seated cat's eyes may be black: a rectangle of cells in device pixels, a pixel wider
// on every side for the rounding of cell edges.
struct Eyes {
    double cellPixels;
    int catAreaTop;

    bool contain(int x, int y) const {
        for (const int firstColumn : {7, 16}) {
            const double left = firstColumn * cellPixels - 1;
            const double top = catAreaTop + 7 * cellPixels - 1;
            if (x >= left && x <= left + 4 * cellPixels + 2 && y >= top && y <= top + 8 * cellPixels + 2) return true;
        }
        return false;
    }
};

// Without a compositor the window is cut to the pixels its picture draws. Where a cell is not a
// whole number of device pixels the cut must still follow the picture's own cell edges, or the
// pixels between the two show black along the cat's outline.
class FractionalScaleTest : public SharedDesktopTest, public ::testing::WithParamInterface<std::tuple<double, CatSize>> {};

TEST_P(FractionalScaleTest, TheShapeLeavesNoBlackSeamAroundTheCat) {
    const auto [scale, size] = GetParam();
    const std::string sizeName(catSizeName(size));
    paintDesktop(desktop->connection(), pink);
    home.writeSettings("[General]\nstretchInterval=0\nwaterInterval=0\ncatSize=" + sizeName + "\n");
    program = std::make_unique<Program>(*desktop, home, programBinary(),
                                        ChildProcess::Environment{{"QT_SCALE_FACTOR", std::to_string(scale)}});
    ASSERT_EQ(program->failure(), "");
    driver = std::make_unique<ProgramDriver>(*desktop, *program);

    const double ratio = scale * catScale(size);
    const Eyes eyes{layout::cellSize * ratio, static_cast<int>(std::lround(layout::catAreaTop * ratio))};
    const auto shot = driver->settled([&] { return program->panel(); });
    ASSERT_TRUE(shot) << "the panel never stood still";
    int stray = 0;
    for (int y = 0; y < shot->height(); ++y) {
        for (int x = 0; x < shot->width(); ++x) {
            if (shot->at(x, y) == Rgb{0, 0, 0} && !eyes.contain(x, y)) ++stray;
        }
    }
    EXPECT_EQ(stray, 0) << "black pixels outside the eyes at scale " << scale << ", cat size " << sizeName;
}

INSTANTIATE_TEST_SUITE_P(EverySizeAtFractionalScales, FractionalScaleTest,
                         ::testing::Combine(::testing::Values(1.25, 1.5, 1.75), ::testing::ValuesIn(allCatSizes)));

}  // namespace
}  // namespace whiskora::testing
