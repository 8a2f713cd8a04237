/*
 * Checks how the panel goes away while the desktop is busy and returns afterwards. The follower
 * watches the machine, starts a blip, and calls back with false once the half second is over; when
 * the quiet ends, it calls back with true and blips the cat in.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "presentation/QuietFollower.h"

namespace whiskora {
namespace {

class QuietFollowerTest : public ::testing::Test, public TestWorld {
protected:
    void SetUp() override {
        // A busy desktop only counts with this setting on, so it comes before the follower starts.
        machine->setQuietInFullScreen(true);
        follower = QuietFollower::start(machine, [this](bool shown) { shows.push_back(shown); }, loop);
        drain();
    }

    std::vector<bool> shows;
    std::shared_ptr<QuietFollower> follower;
};

TEST_F(QuietFollowerTest, BlipsOutThenHidesThePanelAndShowsItAgainBlippingIn) {
    machine->setDesktopBusy(true);
    drain();
    EXPECT_TRUE(machine->isBlipping.get());
    EXPECT_TRUE(shows.empty());
    advance(0.5);
    EXPECT_EQ(shows, (std::vector<bool>{false}));
    advance(60.0);
    EXPECT_EQ(shows, (std::vector<bool>{false}));

    // Whatever blipped meanwhile, the cat comes back blipped out and blips in.
    TestWorld::put(machine->isBlipping, false);
    std::vector<bool> blips;
    auto sub = machine->isBlipping.stream().sink([&](const Update<bool>& u) { blips.push_back(u.value); });
    // Forgets what the sink received on subscribing, so that only the blips of the return are
    // compared.
    blips.clear();
    machine->setDesktopBusy(false);
    drain();
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    EXPECT_EQ(blips, (std::vector<bool>{true, false}));
}

TEST_F(QuietFollowerTest, AQuietShorterThanTheBlipNeverHidesThePanel) {
    machine->setDesktopBusy(true);
    drain();
    advance(0.2);
    machine->setDesktopBusy(false);
    // Runs well past the half second at which the panel would have been hidden, to show that the
    // pending step no longer acts.
    advance(1.0);
    EXPECT_TRUE(shows.empty());
    EXPECT_FALSE(machine->isBlipping.get());
}

}  // namespace
}  // namespace whiskora
