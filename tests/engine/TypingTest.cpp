/*
 * Checks how keystrokes turn into paw swaps, typing heat and the pet's typing state, on a loop
 * whose time the tests move by hand. A keystroke acts partly at once and partly through queued
 * steps, so a test drains or advances the loop before it reads the resulting heat or state. Two
 * spans matter: typing ends half a second after the last keystroke, while ticks one second apart
 * drop keystrokes more than three seconds old from the window that sets the heat. Later tests
 * check how this meets petting, reminders and a hidden cat.
 */
#include <cmath>
#include <vector>

#include "EngineFixture.h"

namespace whiskora {
namespace {

class TypingTest : public EngineTest {
protected:
    void SetUp() override { start(); }

    // Registers the keys without running the loop, so they share one instant and their queued
    // steps wait for drain() or advance().
    void type(int keys) {
        for (int i = 0; i < keys; ++i) machine->registerKeystroke();
    }
};

TEST_F(TypingTest, OneKeystrokeTimeline) {
    machine->registerKeystroke();
    // At once: interaction, list and paw; the rest is queued.
    EXPECT_EQ(machine->lastTypedPaw.get(), PawSide::right);
    EXPECT_EQ(machine->keystrokeCount(), 1u);
    EXPECT_FALSE(machine->isCurrentlyTyping());
    EXPECT_EQ(state(), PetState::idle());

    ASSERT_TRUE(loop.runOneStep());  // the keystroke step
    EXPECT_TRUE(machine->isCurrentlyTyping());
    EXPECT_EQ(state(), PetState::idle());
    ASSERT_TRUE(loop.runOneStep());  // the heat recalculation it queued
    EXPECT_EQ(state(), PetState::typing(0.0));
    EXPECT_EQ(machine->typingHeat.lastAnimation(), (Animation{AnimationCurve::linear, 0.2}));

    // The half second runs from the keystroke: nothing changes at 0.499 s and typing is over at
    // 0.5 s. The heat stays at 0.0 throughout, as one key is too few to raise it.
    advance(0.499);
    EXPECT_EQ(state(), PetState::typing(0.0));
    advance(0.001);
    EXPECT_FALSE(machine->isCurrentlyTyping());
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->typingHeat.get(), 0.0);
}

TEST_F(TypingTest, HeatFollowsTheKeystrokesInTheWindow) {
    // Between 4 and 17 keys each further key adds about 0.0728, and both ends are clamped: by that
    // slope 3 keys would give about -0.05 and 18 about 1.04, which become 0.0 and 1.0.
    const struct {
        int keys;
        double heat;
    } cases[] = {
        {0, 0.0},      {3, 0.0},      {4, 0.0182},   {5, 0.0910},  {9, 0.3821}, {12, 0.6004},
        {15, 0.8188},  {16, 0.8916},  {17, 0.9643},  {18, 1.0},    {40, 1.0},
    };
    for (const auto& c : cases) {
        advance(10.0);  // empties the window
        ASSERT_EQ(machine->keystrokeCount(), 0u);
        type(c.keys);
        drain();
        // The clamped ends must match exactly; the table rounds the values between them to four
        // places, hence a tolerance of half the last place.
        if (c.heat == 0.0 || c.heat == 1.0) {
            EXPECT_EQ(machine->typingHeat.get(), c.heat) << c.keys;
        } else {
            EXPECT_NEAR(machine->typingHeat.get(), c.heat, 5e-5) << c.keys;
        }
        if (c.keys > 0) {
            EXPECT_EQ(state(), PetState::typing(machine->typingHeat.get())) << c.keys;
        }
    }
}

TEST_F(TypingTest, WindowKeepsAKeystrokeExactlyThreeSecondsOld) {
    type(4);
    advance(2.0);  // two ticks: still 4 in the window
    EXPECT_EQ(machine->keystrokeCount(), 4u);
    advance(1.0);  // tick at 3.0 s: exactly 3 s old, kept
    EXPECT_EQ(machine->keystrokeCount(), 4u);
    EXPECT_GT(machine->typingHeat.get(), 0.0);
    advance(1.0);
    EXPECT_EQ(machine->keystrokeCount(), 0u);
    EXPECT_EQ(machine->typingHeat.get(), 0.0);
}

TEST_F(TypingTest, SteadyFastTypingHeatsUpThenCoolsAfterItStops) {
    for (int i = 0; i < 30; ++i) {  // six keys a second for five seconds
        machine->registerKeystroke();
        advance(1.0 / 6.0);
    }
    // At six keys a second the three-second window holds at least 18 keys, enough for the full
    // heat.
    EXPECT_EQ(machine->typingHeat.get(), 1.0);
    EXPECT_EQ(state(), PetState::typing(1.0));
    // This is about 0.67 s after the last key: typing is over, but its keys are still in the
    // window and keep the heat above zero.
    advance(0.5);
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_GT(machine->typingHeat.get(), 0.0);
    advance(4.0);
    EXPECT_EQ(machine->typingHeat.get(), 0.0);
    EXPECT_EQ(state(), PetState::idle());
}

// The second key, at 0.4 s, moves the end of typing from 0.5 s to 0.9 s, so the cat still types at
// 0.8 s.
TEST_F(TypingTest, EachKeystrokeRestartsTheEndOfTyping) {
    machine->registerKeystroke();
    advance(0.4);
    machine->registerKeystroke();
    advance(0.4);
    EXPECT_TRUE(state().is(PetState::Case::typing));
    advance(0.1);
    EXPECT_EQ(state(), PetState::idle());
}

TEST_F(TypingTest, PawsAlternateAndAnEvenBurstLeavesThePaw) {
    std::vector<PawSide> paws;
    for (int i = 0; i < 3; ++i) {
        machine->registerKeystroke();
        paws.push_back(machine->lastTypedPaw.get());
    }
    EXPECT_EQ(paws, (std::vector<PawSide>{PawSide::right, PawSide::left, PawSide::right}));
    // These four go left, right, left, right and so end on the paw that was last before them.
    type(4);
    EXPECT_EQ(machine->lastTypedPaw.get(), PawSide::right);
}

TEST_F(TypingTest, TypingDuringPettingWaitsForPettingToEnd) {
    force(PetState::petting());
    type(6);
    drain();
    EXPECT_EQ(state(), PetState::petting());
    EXPECT_GT(machine->typingHeat.get(), 0.0);
    machine->stopPetting();
    EXPECT_EQ(state(), PetState::idle());
    type(1);  // still typing: the next heat update offers typing
    drain();
    EXPECT_TRUE(state().is(PetState::Case::typing));
}

TEST_F(TypingTest, TypingRefusedEarlierIsEnteredAtTheNextTick) {
    // Puts the keys at 0.6 s, so that typing lasts until 1.1 s and spans the tick at 1 s.
    advance(0.6);
    force(PetState::petting());
    type(5);
    advance(0.2);
    machine->stopPetting();
    advance(0.1);
    EXPECT_EQ(state(), PetState::idle());  // nothing offers typing between ticks
    advance(0.1);                     // the tick at 1 s, typing still in progress
    EXPECT_EQ(state(), PetState::typing(machine->typingHeat.get()));
    advance(0.1);  // half a second after the keystrokes
    EXPECT_EQ(state(), PetState::idle());
}

TEST_F(TypingTest, TypingWhileHiddenWakesTheCatBeforeTheFirstTypingState) {
    force(PetState::looking(Direction::down));
    machine->hide();
    std::vector<PetState> states;
    auto sub = machine->currentState.stream().sink([&](const Update<PetState>& u) { states.push_back(u.value); });
    // Drops anything recorded while subscribing, so that the list holds just what the keystroke
    // causes.
    states.clear();
    machine->registerKeystroke();
    drain();
    EXPECT_FALSE(machine->isHiding.get());
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], PetState::idle());
    EXPECT_EQ(states[1], PetState::typing(0.0));
}

TEST_F(TypingTest, TypingDuringAReminderWakesTheCatButKeepsTheReminder) {
    force(PetState::stretchReminder());
    machine->hide();
    type(3);
    drain();
    EXPECT_FALSE(machine->isHiding.get());
    EXPECT_EQ(state(), PetState::stretchReminder());
}

TEST_F(TypingTest, CatLeftAloneHidesAtTheFirstTickAfterFifteenSeconds) {
    const struct {
        PetState state;
        bool hides;
    } cases[] = {
        {PetState::idle(), true},          {PetState::looking(Direction::left), true},
        {PetState::petting(), true},
        {PetState::stretching(), true},    {PetState::dragging(), false},
        {PetState::stretchReminder(), false}, {PetState::waterReminder(), false},
    };
    for (const auto& c : cases) {
        // Each case lasts 16 s, so every interaction falls on a tick and the next ticks find it
        // exactly 15 s and then 16 s old.
        machine->registerInteraction();
        put(machine->isHiding, false);
        advance(15.0);  // the tick 15 s after the interaction: not more than 15 s
        // Forced after the wait, so that nothing that happens in those 15 s can replace the state
        // under test.
        force(c.state);
        EXPECT_FALSE(machine->isHiding.get()) << static_cast<int>(c.state.kind());
        advance(1.0);
        EXPECT_EQ(machine->isHiding.get(), c.hides) << static_cast<int>(c.state.kind());
    }
}

TEST_F(TypingTest, BurstInOnePollIsPrunedByTheNextTicks) {
    // All the keys share one instant, so they leave the window together, at the tick at 4 s.
    type(100000);
    drain();
    EXPECT_EQ(machine->typingHeat.get(), 1.0);
    advance(4.0);
    EXPECT_EQ(machine->keystrokeCount(), 0u);
}

}  // namespace
}  // namespace whiskora
