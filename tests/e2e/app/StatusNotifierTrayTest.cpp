#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "harness/PrivateBus.h"
#include "harness/SharedDesktopTest.h"
#include "harness/StatusNotifierWatcher.h"
#include "harness/Waiting.h"

namespace whiskora::testing {
namespace {

int alpha(std::uint32_t argb) { return static_cast<int>(argb >> 24); }

// The cat's face in the colour emoji: opaque and warm, yellow to orange.
bool catFur(std::uint32_t argb) {
    const int red = (argb >> 16) & 0xff;
    const int green = (argb >> 8) & 0xff;
    const int blue = argb & 0xff;
    return alpha(argb) == 255 && red > 200 && green > 100 && blue < 100;
}

// The program on a desktop whose tray is a StatusNotifier host on the session bus, as on KDE
// Plasma, waybar, swaybar and GNOME with its AppIndicator extension.
class StatusNotifierTrayTest : public SharedDesktopTest {
protected:
    void SetUp() override {
        SharedDesktopTest::SetUp();
        bus = std::make_unique<PrivateBus>(home.folder());
        ASSERT_EQ(bus->failure(), "");
        watcher = std::make_unique<StatusNotifierWatcher>(bus->address());
        ASSERT_EQ(watcher->failure(), "");
    }

    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<StatusNotifierWatcher> watcher;
};

// The item's icon is the 🐱 on a clear ground, at each size it offers.
TEST_F(StatusNotifierTrayTest, TheItemsIconIsTheCatOnAClearGround) {
    ASSERT_TRUE(start(programBinary(), bus->environment()));
    std::vector<std::string> items;
    ASSERT_TRUE(waitUntil([&] {
        items = watcher->items();
        return !items.empty();
    }, 60)) << "no item registered with the tray";
    const std::vector<ItemPixmap> pixmaps = StatusNotifierWatcher::iconPixmaps(bus->address(), items.back());
    ASSERT_FALSE(pixmaps.empty()) << "the item offers no icon";

    for (const ItemPixmap& pixmap : pixmaps) {
        SCOPED_TRACE(std::to_string(pixmap.width) + " x " + std::to_string(pixmap.height));
        const int right = pixmap.width - 1;
        const int bottom = pixmap.height - 1;
        for (const auto& [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}) {
            EXPECT_EQ(alpha(pixmap.at(x, y)), 0) << "the corner " << x << ", " << y << " is not clear";
        }
        int fur = 0;
        for (const std::uint32_t pixel : pixmap.argb) fur += catFur(pixel) ? 1 : 0;
        EXPECT_GT(fur, pixmap.width * pixmap.height / 6) << "too little of the cat's face";
    }
}

}  // namespace
}  // namespace whiskora::testing
