/*
 * Checks when a reported pointer direction becomes the looking state. An accepted report moves the
 * direction stamp, and a later one is dropped unless more than 0.05 s have passed since that
 * stamp; reports during typing are refused too. Refused reports still count as interaction.
 * Accepted ones take effect when the queue is drained, which look() does at once.
 */
#include "EngineFixture.h"

namespace whiskora {
namespace {

class GazeTest : public EngineTest {
protected:
    void SetUp() override { start(); }

    void look(Direction direction) {
        machine->updateDirection(direction);
        drain();
    }
};

TEST_F(GazeTest, ChangesMoreThanFiveHundredthsApartOnly) {
    const struct {
        double at;
        Direction direction;
        PetState expected;
        double stamp;
    } reports[] = {
        {0.03, Direction::left, PetState::idle(), 0.0},  // too soon after creation
        {0.06, Direction::left, PetState::looking(Direction::left), 0.06},
        {0.09, Direction::right, PetState::looking(Direction::left), 0.06},
        {0.12, Direction::right, PetState::looking(Direction::right), 0.12},
        {0.17, Direction::up, PetState::looking(Direction::right), 0.12},  // exactly 0.05: dropped
        {0.171, Direction::up, PetState::looking(Direction::up), 0.171},
    };
    const Instant origin = loop.now();
    // A dropped report leaves the stamp alone, so the one at 0.12 is measured from 0.06 and not
    // from the refused one at 0.09, and passes.
    for (const auto& r : reports) {
        advanceTo(r.at);
        look(r.direction);
        EXPECT_EQ(state(), r.expected) << "at " << r.at;
        EXPECT_EQ(machine->lastDirectionChange(), origin + toDuration(r.stamp)) << "at " << r.at;
        EXPECT_EQ(machine->lastInteractionTime(), loop.now());
    }
}

TEST_F(GazeTest, RefusedDuringTypingWithoutMovingTheStamp) {
    advance(0.1);
    look(Direction::left);
    const Instant stamp = machine->lastDirectionChange();
    machine->registerKeystroke();
    drain();
    // Long enough after the stamp that only the typing can be the reason for the refusal.
    advance(0.2);
    look(Direction::right);
    EXPECT_TRUE(state().is(PetState::Case::typing));
    EXPECT_EQ(machine->lastDirectionChange(), stamp);
    EXPECT_EQ(machine->lastInteractionTime(), loop.now());
    advance(0.3);  // typing over
    ASSERT_EQ(state(), PetState::idle());
    look(Direction::right);
    EXPECT_EQ(state(), PetState::looking(Direction::right));
}

TEST_F(GazeTest, ReportsBeforeTheQueueTurnsAllPassAndTheLastWins) {
    advance(0.1);
    machine->updateDirection(Direction::left);
    // No time lies between the two reports, yet the second is not measured against the first. Both
    // are queued and applied in order, so downRight stands.
    machine->updateDirection(Direction::downRight);
    EXPECT_EQ(state(), PetState::idle());
    drain();
    EXPECT_EQ(state(), PetState::looking(Direction::downRight));
}

TEST_F(GazeTest, SameDirectionIsTakenAgainAndNotifies) {
    advance(0.1);
    look(Direction::center);
    int assignments = 0;
    auto sub = machine->currentState.stream().sink([&](const Update<PetState>&) { ++assignments; });
    // Set back after subscribing, so that a value delivered by the subscription itself is not
    // counted.
    assignments = 0;
    advance(0.1);
    look(Direction::center);
    EXPECT_EQ(assignments, 1);
    EXPECT_EQ(machine->lastDirectionChange(), loop.now());
}

}  // namespace
}  // namespace whiskora
