#include <gtest/gtest.h>

#include "presentation/WindowDrag.h"

namespace whiskora {
namespace {

TEST(WindowDrag, KeepsTheTopLeftCornerAtItsOffsetFromThePointer) {
    const Rect frame{500, 500, 120, 160};
    const DragAnchor anchor{{600, 640}, topLeftOf(frame)};
    ASSERT_EQ(anchor.windowTopLeft, (Point{500, 660}));

    const struct {
        Point pointer;
        double height;
        Point origin;
    } cases[] = {
        {{650, 600}, 160, {550, 460}},       // the worked example: top-left (550, 620)
        {{600, 640}, 160, {500, 500}},       // a click without movement leaves the window
        {{-5000, 9000}, 160, {-5100, 8860}}, // far past any screen edge, no clamping
        {{650, 600}, 200, {550, 420}},       // a taller window keeps its top-left, not its origin
    };
    for (const auto& c : cases) {
        EXPECT_EQ(draggedOrigin(anchor, c.pointer, c.height), c.origin) << c.pointer.x << "," << c.pointer.y;
    }
}

}  // namespace
}  // namespace whiskora
