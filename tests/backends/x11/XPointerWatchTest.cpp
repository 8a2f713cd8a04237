#include <gtest/gtest.h>

#include <memory>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "backends/x11/XPointerWatch.h"
#include "harness/BareServerTest.h"
#include "harness/Waiting.h"

namespace whiskora {
namespace {

using Position = GlobalInputSource::RootPosition;

// The pointer of a private Xvfb, moved with XTest as a device the server sees moves it.
class XPointerWatchOnXvfb : public testing::BareServerTest {
protected:
    void SetUp() override {
        BareServerTest::SetUp();
        if (HasFatalFailure()) return;
        watch = XPointerWatch::open(server.displayName().c_str());
        ASSERT_NE(watch, nullptr);
    }

    void moveTo(int x, int y) {
        XTestFakeMotionEvent(client, -1, x, y, CurrentTime);
        XSync(client, False);
    }

    std::unique_ptr<XPointerWatch> watch;
};

TEST_F(XPointerWatchOnXvfb, TellsOfEachMovementOnceAndWhereThePointerIsWhenAsked) {
    EXPECT_FALSE(watch->movedSinceAsked());
    moveTo(300, 200);
    ASSERT_TRUE(testing::waitUntil([&] { return watch->movedSinceAsked(); }));
    EXPECT_EQ(watch->ask(), (Position{300, 200}));
    EXPECT_FALSE(watch->movedSinceAsked()) << "the answer covers the movement";

    moveTo(310, 220);
    moveTo(320, 240);
    ASSERT_TRUE(testing::waitUntil([&] { return watch->movedSinceAsked(); }));
    EXPECT_EQ(watch->ask(), (Position{320, 240}));
}

TEST_F(XPointerWatchOnXvfb, MovementsThatCameBeforeTheAnswerAreCoveredByIt) {
    moveTo(100, 100);
    // Not taken in before asking: they come in with the answer.
    EXPECT_EQ(watch->ask(), (Position{100, 100}));
    EXPECT_FALSE(watch->movedSinceAsked());
}

}  // namespace
}  // namespace whiskora
