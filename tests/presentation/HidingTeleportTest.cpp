/*
 * Checks the jump that moves the cat's panel to the right edge of its screen or back inside it,
 * hidden behind a blip. A teleport sets the machine's blipping flag at once, moves the panel half
 * a second later and then clears the flag. The tests either call blipTeleport directly or change
 * isHiding and let the teleport react on a later turn of the virtual loop. A fake panel records
 * the moves, and time passes only when a test advances it, so the moment of the jump can be
 * checked exactly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "presentation/HidingTeleport.h"

namespace whiskora {
namespace {

// Stands in for the real window: it keeps a frame in memory and lists each origin it is given. A
// move changes x and y and leaves the size alone.
class FakePanel final : public PanelWindow {
public:
    Rect frame() const override { return frame_; }
    void setFrameOrigin(const Point& origin) override {
        frame_.x = origin.x;
        frame_.y = origin.y;
        moves.push_back(origin);
    }
    std::optional<Rect> visibleFrameOfScreen() const override { return visible; }

    Rect frame_{500, 300, 120, 160};
    // Empty when the panel is on no screen, which a test brings about by resetting it.
    std::optional<Rect> visible = Rect{0, 0, 1440, 900};
    std::vector<Point> moves;
};

constexpr Animation kBlip{AnimationCurve::blip, 0.5};

// The machine and the teleport on the virtual loop, launched as the program does: the first
// (false) value of isHiding has been delivered and handled.
class HidingTeleportTest : public ::testing::Test, public TestWorld {
protected:
    void SetUp() override {
        teleport = HidingTeleport::start(machine, panel, loop);
        drain();
    }

    bool blipping() const { return machine->isBlipping.get(); }

    FakePanel panel;
    std::shared_ptr<HidingTeleport> teleport;
};

TEST_F(HidingTeleportTest, BlipsOutJumpsOnceAtHalfASecondAndBlipsIn) {
    struct Case {
        bool toRight;
        Rect visible;
        Point expected;
    };
    // The right target is 110 points inside the visible right edge, 1440 - 110 = 1330, so 10
    // points of the 120 wide panel stick out. The left target leaves a gap of 50: 1440 - 120 - 50
    // = 1270. The height on the screen never changes, even where the screen starts at y -200.
    const Case cases[] = {
        {true, {0, 0, 1440, 900}, {1330, 300}},
        {false, {0, 0, 1440, 900}, {1270, 300}},
        // A second screen to the right: its own visible frame counts, not the main screen's.
        {true, {1440, -200, 1920, 1080}, {3250, 300}},
        // A dock on the right edge: the visible frame stops at the dock.
        {true, {0, 0, 1380, 875}, {1270, 300}},
        {false, {0, 0, 1380, 875}, {1210, 300}},
    };
    for (const auto& c : cases) {
        // Each case leaves the panel where it jumped to, so frame, screen and recorded moves are
        // set afresh.
        panel.frame_ = Rect{500, 300, 120, 160};
        panel.visible = c.visible;
        panel.moves.clear();

        teleport->blipTeleport(c.toRight);
        EXPECT_TRUE(blipping());
        EXPECT_EQ(machine->isBlipping.lastAnimation(), kBlip);
        // One millisecond before the half second nothing may have moved; the next step of 0.001
        // lands exactly on it.
        advance(0.499);
        EXPECT_TRUE(panel.moves.empty());
        EXPECT_TRUE(blipping());
        advance(0.001);
        ASSERT_EQ(panel.moves.size(), 1u);
        EXPECT_EQ(panel.moves.front(), c.expected) << c.toRight << " " << c.visible.x;
        EXPECT_EQ(panel.frame_.width, 120);
        EXPECT_FALSE(blipping());
        EXPECT_EQ(machine->isBlipping.lastAnimation(), kBlip);
        // A further second shows that the timer fires once and does not repeat.
        advance(1.0);
        EXPECT_EQ(panel.moves.size(), 1u);
    }
}

TEST_F(HidingTeleportTest, WithoutAnyScreenThePanelStaysAndTheCatStaysBlippedOut) {
    panel.visible.reset();
    teleport->blipTeleport(true);
    // The half second passes, but with no screen there is no target, so neither the move nor the
    // clearing of the flag happens.
    advance(1.0);
    EXPECT_TRUE(panel.moves.empty());
    EXPECT_TRUE(blipping());
}

// Starting a second teleport does not cancel the first. They land at 0.5 s and 0.7 s, each at its
// own target, so the panel ends where the later call sent it.
TEST_F(HidingTeleportTest, OverlappingTeleportsEachJumpAndTheLastDecides) {
    teleport->blipTeleport(true);
    advance(0.2);
    teleport->blipTeleport(false);
    advance(0.3);
    EXPECT_EQ(panel.moves, (std::vector<Point>{{1330, 300}}));
    EXPECT_FALSE(blipping()) << "the first jump clears the flag";
    advance(0.2);
    EXPECT_EQ(panel.moves, (std::vector<Point>{{1330, 300}, {1270, 300}}));
}

TEST_F(HidingTeleportTest, HidingTeleportsOnceOnALaterTurnAndComingBackFromThePeekStaysPut) {
    EXPECT_TRUE(panel.moves.empty()) << "the first false, at x 500, moves nothing";

    machine->hide();
    EXPECT_FALSE(blipping()) << "never inside the assignment";
    // A second hide before the loop has run must not bring a second teleport; the single recorded
    // move below proves it.
    machine->hide();
    drain();
    EXPECT_TRUE(blipping());
    advance(1.0);
    EXPECT_EQ(panel.moves, (std::vector<Point>{{1330, 300}}));

    // 110 points inside the right edge: out of the return zone.
    put(machine->isHiding, false);
    advance(1.0);
    EXPECT_EQ(panel.moves.size(), 1u);
    EXPECT_FALSE(blipping());
}

TEST_F(HidingTeleportTest, ComingBackNearOrPastTheRightEdgeBlipsFiftyPointsInside) {
    struct Case {
        double x;
        bool dragging;
        bool screen;
        bool movesBack;
    };
    // The return zone starts 25 points inside the right edge and includes its border: x 1415 moves
    // back, 1414.5 stays. Past the edge counts as well. A drag or a missing screen stops the move
    // even inside the zone.
    const Case cases[] = {
        {1440 - 25, false, true, true},
        {1440 - 25.5, false, true, false},
        {1440 + 30, false, true, true},
        {1440 - 25, true, true, false},
        {1440 - 25, false, false, false},
    };
    for (const auto& c : cases) {
        panel.frame_ = Rect{c.x, 300, 120, 160};
        panel.moves.clear();
        machine->hide();
        drain();
        advance(0.5);  // the hiding teleport lands
        // The hiding teleport has just put the panel at 1330, so the x under test is set again
        // before the cat comes back.
        panel.frame_ = Rect{c.x, 300, 120, 160};
        panel.moves.clear();
        panel.visible = c.screen ? std::optional<Rect>(Rect{0, 0, 1440, 900}) : std::nullopt;
        if (c.dragging) TestWorld::transition(*machine, PetState::dragging(), true);

        put(machine->isHiding, false);
        advance(1.0);
        if (c.movesBack)
            EXPECT_EQ(panel.moves, (std::vector<Point>{{1270, 300}})) << c.x;
        else
            EXPECT_TRUE(panel.moves.empty()) << c.x << " dragging " << c.dragging << " screen " << c.screen;

        // Ends the drag and gives the screen back, so that the next case starts from the same
        // conditions.
        if (c.dragging) TestWorld::transition(*machine, PetState::idle(), true);
        panel.visible = Rect{0, 0, 1440, 900};
    }
}

TEST_F(HidingTeleportTest, NothingHappensOnceTheTeleportIsGone) {
    // Once the owner lets go of the teleport, its link to isHiding must do nothing more: hiding
    // then neither blips nor moves the panel.
    teleport.reset();
    machine->hide();
    advance(1.0);
    EXPECT_TRUE(panel.moves.empty());
    EXPECT_FALSE(blipping());
}

}  // namespace
}  // namespace whiskora
