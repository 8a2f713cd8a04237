/*
 * Exercises the machine's core on a virtual loop with scripted random draws: which state may
 * replace which, what is published on a change, and what the periodic ticks do. Tests force a
 * starting state, then advance time or drain the queue, since some calls only queue their work.
 * The last test covers the machine's lifetime against queued steps and timers.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace whiskora {
namespace {

// A state gives way to one of equal or higher priority, so looking left replaces looking right,
// but typing does not yield to looking. The stretch reminder outranks the water reminder, and
// dragging outranks the stretch reminder. Forcing skips the comparison.
TEST_F(EngineTest, TransitionHonoursPrioritiesUnlessForced) {
    const struct {
        PetState from;
        PetState to;
        bool force;
        bool taken;
    } cases[] = {
        {PetState::looking(Direction::right), PetState::looking(Direction::left), false, true},
        {PetState::typing(0.2), PetState::looking(Direction::left), false, false},
        {PetState::typing(0.2), PetState::typing(0.8), false, true},
        {PetState::stretching(), PetState::idle(), false, false},
        {PetState::dragging(), PetState::idle(), true, true},
        {PetState::dragging(), PetState::stretchReminder(), false, false},
        {PetState::waterReminder(), PetState::stretchReminder(), false, true},
        {PetState::stretchReminder(), PetState::waterReminder(), false, false},
        {PetState::petting(), PetState::petting(), false, true},
        {PetState::idle(), PetState::stretching(), false, true},
    };
    start();
    for (const auto& c : cases) {
        force(c.from);
        EXPECT_EQ(transition(*machine, c.to, c.force), c.taken)
            << static_cast<int>(c.from.kind()) << " -> " << static_cast<int>(c.to.kind());
        // A refused transition must leave the state as it was, besides returning false.
        EXPECT_EQ(state(), c.taken ? c.to : c.from);
    }
}

TEST_F(EngineTest, TransitionToTheSameStateStillNotifies) {
    start();
    int notifications = 0;
    auto sub = machine->onWillChange([&] { ++notifications; });
    EXPECT_TRUE(transition(*machine, PetState::idle()));
    EXPECT_EQ(notifications, 1);
}

TEST_F(EngineTest, ColourAmountsAnimateOnlyWhenAReminderStateIsEnteredOrLeft) {
    start();
    std::vector<std::string> log;
    SubscriptionSet subs;
    const auto record = [&log](const char* name) {
        // The name is captured by value because the returned sink outlives this call; the log is
        // shared by reference and must outlive the subscriptions.
        return [&log, name](const Update<double>& u) {
            const bool easeInOut03 = u.animation == Animation{AnimationCurve::easeInOut, 0.3};
            log.push_back(std::string(name) + "=" + std::to_string(static_cast<int>(u.value)) +
                          (easeInOut03 ? " eased" : " plain"));
        };
    };
    subs.push_back(machine->stretchColorAmount.stream().sink(record("stretch")));
    subs.push_back(machine->waterColorAmount.stream().sink(record("water")));
    // Drops anything received on subscribing, so that only updates caused by transitions are
    // compared.
    log.clear();

    transition(*machine, PetState::waterReminder());
    EXPECT_EQ(log, (std::vector<std::string>{"water=1 eased"}));
    log.clear();
    transition(*machine, PetState::waterReminder());
    EXPECT_TRUE(log.empty());
    transition(*machine, PetState::stretchReminder());
    // One transition between the reminders moves both amounts, the stretch one first.
    EXPECT_EQ(log, (std::vector<std::string>{"stretch=1 eased", "water=0 eased"}));
    log.clear();
    // Two transitions but one update: entering the same reminder again publishes nothing, and only
    // leaving it for dragging eases the amount back to 0.
    transition(*machine, PetState::stretchReminder());
    transition(*machine, PetState::dragging());
    EXPECT_EQ(log, (std::vector<std::string>{"stretch=0 eased"}));
    log.clear();
    transition(*machine, PetState::idle(), true);
    transition(*machine, PetState::petting());
    EXPECT_TRUE(log.empty());
}

// The flips come at 0.15, 0.3, 0.45 and 0.6 s, starting with true. The next is due at 0.75 s, so
// 0.149 s after the fourth the value is still false. Neither hiding nor dragging stops them.
TEST_F(EngineTest, WagTickFlipsEveryFifteenHundredthsInAnyState) {
    start();
    machine->hide();
    force(PetState::dragging());
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        advance(0.15);
        seen.push_back(machine->wagTick.get());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
    advance(0.149);
    EXPECT_FALSE(machine->wagTick.get());
}

// The first draw comes a full second after the start, not at the start.
TEST_F(EngineTest, StateTickDrawsOncePerSecond) {
    start();
    advance(0.999);
    EXPECT_EQ(random.intDraws(), 0);
    advance(0.001);
    EXPECT_EQ(random.intDraws(), 1);
    advance(3.0);
    EXPECT_EQ(random.intDraws(), 4);
    EXPECT_EQ(random.doubleDraws(), 0);  // the idle step needs the one-in-five draw first
}

// Three ticks fall due during the modal stretch of time, but only one is made up for when it ends,
// so the count is 1 and not 3.
TEST_F(EngineTest, StateTickPausesWhileModal) {
    start();
    loop.beginModal();
    advance(3.0);
    EXPECT_EQ(random.intDraws(), 0);
    loop.endModal();
    drain();
    EXPECT_EQ(random.intDraws(), 1);
}

// A stretch needs two lucky draws in the same tick: an integer of 1, then a double below 0.05. It
// begins at 1 s and ends at 2.5 s, so the tick at 2 s must leave it alone.
TEST_F(EngineTest, IdleCatStretchesOnLuckyDrawsAndSitsBackAfterOneAndAHalfSeconds) {
    start();
    random.pushInt(1);
    random.pushDouble(0.049);
    advance(1.0);
    EXPECT_EQ(state(), PetState::stretching());
    advance(1.499);
    EXPECT_EQ(state(), PetState::stretching());
    advance(0.001);
    EXPECT_EQ(state(), PetState::idle());
}

// Each row spoils one condition and leaves the others lucky. The number of double draws shows
// where the tick gave up: only the row with 0.05, which is already too high, gets as far as the
// second draw.
TEST_F(EngineTest, NoStretchUnlessIdleVisibleAndLucky) {
    const struct {
        const char* name;
        int intDraw;
        double doubleDraw;
        bool hiding;
        bool blipping;
        PetState before;
        int doubleDraws;
    } cases[] = {
        {"second draw at the limit", 1, 0.05, false, false, PetState::idle(), 1},
        {"first draw not one", 2, 0.0, false, false, PetState::idle(), 0},
        {"hiding", 1, 0.0, true, false, PetState::idle(), 0},
        {"blipping", 1, 0.0, false, true, PetState::idle(), 0},
        {"looking", 1, 0.0, false, false, PetState::looking(Direction::up), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old machine goes before the random source is replaced. The new source also drops
        // unused scripted draws and resets the counts, which would otherwise carry over into the
        // next row.
        machine.reset();
        random = ScriptedRandom();
        start();
        if (c.hiding) machine->hide();
        if (c.blipping) machine->setBlipping(true);
        force(c.before);
        random.pushInt(c.intDraw);
        random.pushDouble(c.doubleDraw);
        advance(1.0);
        EXPECT_EQ(state(), c.before);
        EXPECT_EQ(random.doubleDraws(), c.doubleDraws);
    }
}

// The stretch's end is still due 1.5 s after it began. When it comes it must find that the cat is
// no longer stretching and leave the new state alone.
TEST_F(EngineTest, StretchReplacedWithinItsTimeIsNotForcedBack) {
    start();
    random.pushInt(1);
    random.pushDouble(0.0);
    advance(1.0);
    ASSERT_EQ(state(), PetState::stretching());
    machine->updateDirection(Direction::left);
    drain();
    EXPECT_EQ(state(), PetState::looking(Direction::left));
    advance(1.5);
    EXPECT_EQ(state(), PetState::looking(Direction::left));
}

// Waking a hidden cat sets it to idle whatever it was doing, unless a reminder is showing, which
// has to survive. A visible cat keeps its state and nothing is queued. The rows share one machine:
// each ends with the cat visible, as the next expects.
TEST_F(EngineTest, WakeUpIsDeferredAndKeepsAReminder) {
    const struct {
        PetState before;
        bool hiding;
        PetState after;
    } cases[] = {
        {PetState::looking(Direction::left), false, PetState::looking(Direction::left)},
        {PetState::looking(Direction::left), true, PetState::idle()},
        {PetState::dragging(), true, PetState::idle()},
        {PetState::stretchReminder(), true, PetState::stretchReminder()},
        {PetState::waterReminder(), true, PetState::waterReminder()},
    };
    start();
    for (const auto& c : cases) {
        force(c.before);
        if (c.hiding) machine->hide();
        machine->wakeUpIfNeeded();
        EXPECT_EQ(machine->isHiding.get(), c.hiding);  // nothing happens before the queue turns
        EXPECT_EQ(loop.queuedSteps(), c.hiding ? 1u : 0u);
        drain();
        EXPECT_FALSE(machine->isHiding.get());
        EXPECT_EQ(state(), c.after);
    }
}

// No drain is needed here: the time is stamped within the call itself and subscribers are not
// told.
TEST_F(EngineTest, RegisterInteractionStampsTheTimeOnly) {
    start();
    advance(2.5);
    int notifications = 0;
    auto sub = machine->onWillChange([&] { ++notifications; });
    machine->registerInteraction();
    EXPECT_EQ(machine->lastInteractionTime(), loop.now());
    EXPECT_EQ(notifications, 0);
}

// Queued steps own the machine, so it outlives the fixture's pointer until the queue is drained.
// Timers must not own it: a strong pointer in one of them would keep the weak pointer from
// expiring after the drain.
TEST_F(EngineTest, QueuedStepsKeepTheMachineAliveAndTimersDoNothingAfterIt) {
    start();
    machine->registerKeystroke();
    machine->registerPetting(5.0);
    machine->startPomodoro();
    std::weak_ptr<PetStateMachine> weak = machine;
    machine.reset();
    EXPECT_FALSE(weak.expired());  // queued steps still hold it
    drain();
    EXPECT_TRUE(weak.expired());
    // Ticks, the end of typing and the end of the stroke all fall due with the machine gone;
    // under the sanitizers any touch of it would fail here.
    advance(20.0);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace whiskora
