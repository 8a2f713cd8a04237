#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "packaging/icon/CatIcon.h"
#include "sprite/SpriteImage.h"
#include "sprite/SpriteLook.h"

namespace whiskora {
namespace {

using Rgba = std::tuple<int, int, int, int>;

int eightBits(double channel) { return static_cast<int>(std::lround(channel * 255)); }

// At every size, also below the sprite's own, each pixel of the icon is the clear ground or one of
// the seated cat's colours as it is: nothing smoothed between them.
TEST(CatIcon, EverySizeHoldsOnlyTheCatsOwnColours) {
    std::set<Rgba> catColours;
    for (const Color& cell : spriteImage(SpriteLook{})) {
        if (cell.opacity > 0) {
            catColours.insert({eightBits(cell.red), eightBits(cell.green), eightBits(cell.blue), eightBits(cell.opacity)});
        }
    }
    for (const int size : {16, 22, 24, 32, 48}) {
        int blends = 0;
        int cat = 0;
        for (const IconPixel& p : catIcon(size)) {
            if (p.alpha == 0) continue;
            ++cat;
            if (!catColours.contains({p.red, p.green, p.blue, p.alpha})) ++blends;
        }
        EXPECT_EQ(blends, 0) << size << " × " << size << " has pixels of no colour of the cat";
        EXPECT_GT(cat, size * size / 5) << size << " × " << size << " holds too little of the cat";
    }
}

}  // namespace
}  // namespace whiskora
