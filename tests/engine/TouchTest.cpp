/*
 * Checks how strokes, presses and releases move the cat between states. A stroke becomes petting
 * once it has lasted 1.2 seconds and its deltas add up to more than 30, and a pause of half a
 * second ends it and clears the sum. The tests feed timed reports from every through stroke.
 * Petting offers, presses and releases take effect only when the queue is drained, while
 * stopPetting acts at once.
 */
#include <optional>
#include <utility>
#include <vector>

#include "EngineFixture.h"

namespace whiskora {
namespace {

class TouchTest : public EngineTest {
protected:
    void SetUp() override { start(); }

    void stroke(double delta) {
        machine->registerPetting(delta);
        drain();
    }
};

struct Report {
    double at;
    double delta;
};

// Includes both ends. Times are computed from the index so that rounding errors do not add up, and
// the small tolerance keeps the last report: 12 * 0.1 comes out slightly above 1.2.
std::vector<Report> every(double from, double to, double step, double delta) {
    std::vector<Report> reports;
    for (int i = 0; from + i * step <= to + 1e-9; ++i) reports.push_back({from + i * step, delta});
    return reports;
}

std::vector<Report> operator+(std::vector<Report> a, const std::vector<Report>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(TouchTest, StrokeBecomesPettingOnceLongAndWideEnough) {
    // The second case has 16 * 1.5 = 24 by 1.5 s, 27.25 at 1.6 and 30.5 at 1.7, the first sum
    // above 30. The third stands at exactly 30 when 1.2 s have passed, so it needs one more
    // report. In the fourth the pause drops the first 200, and 1.2 s counted from 0.9 gives 2.1.
    const struct {
        const char* name;
        std::vector<Report> reports;
        std::optional<double> pettingFrom;
    } cases[] = {
        {"fast then on", every(0.0, 0.4, 0.1, 25.0) + every(0.5, 1.4, 0.1, 1.0), 1.2},
        {"slow until above 30", every(0.0, 1.5, 0.1, 1.5) + every(1.6, 1.7, 0.1, 3.25), 1.7},
        {"exactly 30 is not enough",
         {{0.0, 10.0}, {0.4, 10.0}, {0.8, 9.5}, {1.2, 0.5}, {1.3, 0.25}},
         1.3},
        {"a half-second pause starts over", every(0.0, 0.4, 0.1, 40.0) + every(0.9, 2.2, 0.1, 5.0), 2.1},
        {"too short", every(0.0, 1.1, 0.1, 50.0), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        advance(5.0);
        put(machine->isHiding, false);
        drain();
        ASSERT_EQ(state(), PetState::idle());
        const double origin = loop.elapsed();
        for (const Report& r : c.reports) {
            advanceTo(origin + r.at);
            stroke(r.delta);
            // Checked at each report, so petting must neither come early nor be lost before the
            // reports end.
            const bool petting = c.pettingFrom && r.at >= *c.pettingFrom - 1e-9;
            EXPECT_EQ(state() == PetState::petting(), petting) << "at " << r.at;
        }
    }
}

TEST_F(TouchTest, RestingHalfASecondEndsPettingAndClearsTheStroke) {
    for (const Report& r : every(0.0, 1.2, 0.1, 5.0)) {
        advanceTo(r.at);
        stroke(r.delta);
    }
    ASSERT_EQ(state(), PetState::petting());
    advance(0.499);
    EXPECT_EQ(state(), PetState::petting());
    // Completes the half second exactly; 0.499 was still too short.
    advance(0.001);
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->pettingAccumulator(), 0.0);
    EXPECT_FALSE(machine->pettingStartTime());
    stroke(100.0);  // a new stroke needs its own 1.2 s
    // The distance is enough, but the time starts again at this report.
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->pettingStartTime(), loop.now());
}

TEST_F(TouchTest, LeavingTheCatEndsPettingAtOnceAndALateOfferIsEndedByTheTimer) {
    for (const Report& r : every(0.0, 1.2, 0.1, 5.0)) {
        advanceTo(r.at);
        stroke(r.delta);
    }
    machine->registerPetting(5.0);  // its offer is still queued
    machine->stopPetting();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->pettingAccumulator(), 0.0);
    drain();
    // The offer queued before stopPetting still takes effect. With no further stroke, the rest
    // timer ends it half a second later.
    EXPECT_EQ(state(), PetState::petting());
    advance(0.5);
    EXPECT_EQ(state(), PetState::idle());
}

TEST_F(TouchTest, StrokingWhileTypingPets) {
    for (const Report& r : every(0.0, 1.1, 0.1, 5.0)) {
        advanceTo(r.at);
        machine->registerKeystroke();
        stroke(r.delta);
        // Up to 1.1 s the keystrokes keep the cat typing; the stroke at 1.2 s wins over them.
        EXPECT_TRUE(state().is(PetState::Case::typing)) << "at " << r.at;
    }
    advanceTo(1.2);
    machine->registerKeystroke();
    stroke(5.0);
    EXPECT_EQ(state(), PetState::petting());
}

TEST_F(TouchTest, StrokingInterruptsLookingButNotAReminderOrADrag) {
    const struct {
        PetState before;
        PetState after;
    } cases[] = {
        {PetState::looking(Direction::up), PetState::petting()},
        {PetState::waterReminder(), PetState::waterReminder()},
        {PetState::dragging(), PetState::dragging()},
    };
    for (const auto& c : cases) {
        advance(1.0);
        force(c.before);
        const double origin = loop.elapsed();
        for (const Report& r : every(0.0, 1.2, 0.1, 5.0)) {
            advanceTo(origin + r.at);
            stroke(r.delta);
        }
        EXPECT_EQ(state(), c.after) << static_cast<int>(c.before.kind());
        // 13 reports of 5 make 65: the stroke is summed up even where the reminder or the drag
        // keeps the cat.
        EXPECT_EQ(machine->pettingAccumulator(), 65.0);
        machine->stopPetting();
        EXPECT_EQ(machine->pettingAccumulator(), 0.0);
    }
}

TEST_F(TouchTest, PressForcesDraggingWakesAndCoolsOneTurnLater) {
    const PetState befores[] = {PetState::idle(), PetState::typing(0.9), PetState::stretchReminder(),
                                PetState::petting()};
    for (const PetState& before : befores) {
        advance(2.0);
        force(before);
        machine->hide();
        put(machine->typingHeat, 0.9);
        machine->startDragging();
        EXPECT_EQ(machine->lastInteractionTime(), loop.now());
        // The interaction time is set at once, but state, hiding and heat change only when the
        // queue runs. The release below waits for its turn in the same way.
        EXPECT_EQ(state(), before);
        drain();
        EXPECT_EQ(state(), PetState::dragging());
        EXPECT_FALSE(machine->isHiding.get());
        EXPECT_EQ(machine->typingHeat.get(), 0.0);
        EXPECT_FALSE(machine->typingHeat.lastAnimation());
        machine->stopDragging();
        EXPECT_EQ(state(), PetState::dragging());
        drain();
        EXPECT_EQ(state(), PetState::idle());
    }
}

TEST_F(TouchTest, ReleaseIsNoInteractionAndChangesNothingWhenNotDragging) {
    advance(0.5);
    force(PetState::looking(Direction::left));
    const Instant interaction = machine->lastInteractionTime();
    machine->stopDragging();
    drain();
    EXPECT_EQ(state(), PetState::looking(Direction::left));
    EXPECT_EQ(machine->lastInteractionTime(), interaction);
}

TEST_F(TouchTest, HeatComesBackAtTheTickAfterAPress) {
    for (int i = 0; i < 12; ++i) machine->registerKeystroke();
    drain();
    const double heat = machine->typingHeat.get();
    ASSERT_GT(heat, 0.5);
    machine->startDragging();
    drain();
    EXPECT_EQ(machine->typingHeat.get(), 0.0);
    advance(1.0);
    // The press only zeroes the displayed heat: the next tick brings back the same value with no
    // new keystroke, and the drag goes on.
    EXPECT_EQ(machine->typingHeat.get(), heat);
    EXPECT_EQ(state(), PetState::dragging());
}

}  // namespace
}  // namespace whiskora
