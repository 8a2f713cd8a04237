/*
 * Checks selectFrame, which maps a sprite look (state, hiding, paw and wag) to the frame to draw.
 * A table fixes the frame for chosen looks, and two sweeps over everyState check rules that must
 * hold for every combination: hiding overrides the state, and one frame is never chosen.
 */
#include "sprite/FrameSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/sprite/SpriteLooks.h"

namespace whiskora {
namespace {

using testing::lookOf;

// Feeds both sweeps with 8 listed states and 9 looking directions, 17 in all. The list is kept by
// hand, so a new state is not swept until it is added here. Typing appears at both ends of its
// heat.
std::vector<PetState> everyState() {
    std::vector<PetState> states{PetState::typing(0.0),      PetState::typing(1.0),      PetState::idle(),
                                 PetState::dragging(),       PetState::petting(),        PetState::stretching(),
                                 PetState::stretchReminder(), PetState::waterReminder()};
    for (Direction d : {Direction::up, Direction::down, Direction::left, Direction::right, Direction::upLeft,
                        Direction::upRight, Direction::downLeft, Direction::downRight, Direction::center}) {
        states.push_back(PetState::looking(d));
    }
    return states;
}

TEST(FrameSelection, PicksThePoseForTheState) {
    struct Case {
        SpriteLook look;
        FrameName expected;
    };
    // Typing follows the paw and ignores heat and wag: 0.95 with the right paw gives typeRight for
    // either wag. Both stretching states follow the wag, where false gives stretchWagRight and
    // true stretchWagLeft. The base rows with wag set show that it has no effect there.
    const Case cases[] = {
        {lookOf(PetState::typing(0.3), false, PawSide::left), FrameName::typeLeft},
        {lookOf(PetState::typing(0.95), false, PawSide::right), FrameName::typeRight},
        {lookOf(PetState::typing(0.95), false, PawSide::right, true), FrameName::typeRight},
        {lookOf(PetState::dragging(), false, PawSide::right, true), FrameName::drag},
        {lookOf(PetState::stretching(), false, PawSide::left, false), FrameName::stretchWagRight},
        {lookOf(PetState::stretching(), false, PawSide::left, true), FrameName::stretchWagLeft},
        {lookOf(PetState::stretchReminder(), false, PawSide::right, false), FrameName::stretchWagRight},
        {lookOf(PetState::stretchReminder(), false, PawSide::right, true), FrameName::stretchWagLeft},
        {lookOf(PetState::idle()), FrameName::base},
        {lookOf(PetState::petting(), false, PawSide::right, true), FrameName::base},
        {lookOf(PetState::waterReminder(), false, PawSide::right, true), FrameName::base},
        {lookOf(PetState::looking(Direction::upLeft), false, PawSide::right, true), FrameName::base},
        {lookOf(PetState::looking(Direction::center)), FrameName::base},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectFrame(c.look), c.expected) << "state " << static_cast<int>(c.look.currentState.kind());
    }
}

// Covers 17 * 2 * 2 = 68 looks, so a state test placed ahead of the hiding test in selectFrame
// would fail here.
TEST(FrameSelection, HidingAlwaysPeeks) {
    for (const PetState& state : everyState()) {
        for (bool wag : {false, true}) {
            for (PawSide paw : {PawSide::left, PawSide::right}) {
                EXPECT_EQ(selectFrame(lookOf(state, true, paw, wag)), FrameName::peekRight)
                    << "state " << static_cast<int>(state.kind());
            }
        }
    }
}

// Covers 17 * 2 * 2 * 2 = 136 looks. The frame name exists, but stretching poses have to use the
// two wag frames instead.
TEST(FrameSelection, TheLowStretchIsNeverShown) {
    for (const PetState& state : everyState()) {
        for (bool hiding : {false, true}) {
            for (bool wag : {false, true}) {
                for (PawSide paw : {PawSide::left, PawSide::right}) {
                    EXPECT_NE(selectFrame(lookOf(state, hiding, paw, wag)), FrameName::stretch);
                }
            }
        }
    }
}

}  // namespace
}  // namespace whiskora
