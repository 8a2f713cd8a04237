/*
 * Checks how stretch and water reminders count down, show, get dismissed, snoozed or reset, and
 * give way to each other. ReminderFace wraps the calls of one reminder, so the parameterised tests
 * run once for stretch and once for water, while BothRemindersTest has the two compete for one
 * cat. Time moves only through advance, and set, acknowledge and reset leave part of their work in
 * the loop's queue, so tests call drain before they look at the outcome. A reminder shows at the
 * tick after its countdown has reached 0, not at the tick that brings it there.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace whiskora {
namespace {

// One reminder seen through the machine's public face, so that both run the same tests.
struct ReminderFace {
    const char* name;
    // The store key under which the interval is saved, in seconds as text.
    const char* key;
    const char* text;
    PetState state;
    // The functions take the machine as an argument because the faces are constants built before a
    // test has started one.
    std::function<void(PetStateMachine&, std::int64_t)> setCustom;
    std::function<void(PetStateMachine&)> setOff;
    std::function<std::int64_t(const PetStateMachine&)> countdown;
    std::function<double(const PetStateMachine&)> colourAmount;
    std::function<void(PetStateMachine&)> acknowledge;
    std::function<void(PetStateMachine&)> reset;
};

// GoogleTest finds this by its name and argument type and prints the face's name for the parameter
// instead of its raw bytes.
void PrintTo(const ReminderFace& face, std::ostream* os) { *os << face.name; }

const ReminderFace kStretch{
    "Stretch",
    "stretchInterval",
    "Time to stretch! \xF0\x9F\x90\xBE",
    PetState::stretchReminder(),
    [](PetStateMachine& m, std::int64_t s) { m.stretch().set(StretchInterval::custom(s)); },
    [](PetStateMachine& m) { m.stretch().turnOff(); },
    [](const PetStateMachine& m) { return m.timeUntilStretch.get(); },
    [](const PetStateMachine& m) { return m.stretchColorAmount.get(); },
    [](PetStateMachine& m) { m.stretch().acknowledge(); },
    [](PetStateMachine& m) { m.stretch().reset(); },
};

const ReminderFace kWater{
    "Water",
    "waterInterval",
    "Drink Water!",
    PetState::waterReminder(),
    [](PetStateMachine& m, std::int64_t s) { m.water().set(WaterInterval::custom(s)); },
    [](PetStateMachine& m) { m.water().turnOff(); },
    [](const PetStateMachine& m) { return m.timeUntilWater.get(); },
    [](const PetStateMachine& m) { return m.waterColorAmount.get(); },
    [](PetStateMachine& m) { m.water().acknowledge(); },
    [](PetStateMachine& m) { m.water().reset(); },
};

class EachReminderTest : public EngineTest, public ::testing::WithParamInterface<ReminderFace> {
protected:
    void SetUp() override { startAfresh(); }

    // Kept apart from SetUp so that a test can destroy the machine and begin again within its
    // body. The intervals are written before start because the machine takes them from the store
    // as it starts.
    void startAfresh() {
        // Only the reminder under test runs.
        store.writeText("stretchInterval", "0");
        store.writeText("waterInterval", "0");
        start();
        machine->setPurrMessage("mew");
        machine->setShowPurrMessage(false);
    }

    const ReminderFace& r() const { return GetParam(); }
    std::int64_t countdown() const { return r().countdown(*machine); }

    // With an interval of 2 the ticks bring the countdown to 1, then 0, and the third shows the
    // reminder. Tests that dismiss it therefore expect the countdown back at 2.
    void makeShowing() {
        r().setCustom(*machine, 2);
        drain();
        advance(3.0);
        ASSERT_EQ(state(), r().state);
    }
};

TEST_P(EachReminderTest, CountsDownTheIntervalThenShows) {
    r().setCustom(*machine, 5);
    drain();
    EXPECT_EQ(store.values().at(r().key), "5");
    std::vector<std::int64_t> seen{countdown()};
    for (int tick = 1; tick <= 5; ++tick) {
        advance(1.0);
        seen.push_back(countdown());
        EXPECT_EQ(state(), PetState::idle());
    }
    // The cat is still idle at the fifth tick, where the count reaches 0; the sixth shows the
    // reminder.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{5, 4, 3, 2, 1, 0}));
    advance(1.0);
    EXPECT_EQ(state(), r().state);
    EXPECT_EQ(machine->purrMessage.get(), r().text);
    EXPECT_TRUE(machine->showPurrMessage.get());
    EXPECT_EQ(r().colourAmount(*machine), 1.0);
    EXPECT_EQ(countdown(), 0);

    // While showing, every tick offers it again and re-assigns the text.
    int texts = 0;
    auto sub = machine->purrMessage.stream().sink([&](const Update<std::string>&) { ++texts; });
    // Clears whatever the sink received on being attached, so that only the two ticks are counted.
    texts = 0;
    advance(2.0);
    EXPECT_EQ(texts, 2);
    EXPECT_EQ(state(), r().state);
}

TEST_P(EachReminderTest, AcknowledgingRestoresTheUserMessageAndRestartsTheCount) {
    makeShowing();
    r().acknowledge(*machine);
    EXPECT_EQ(state(), r().state);  // the second half is queued
    drain();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(countdown(), 2);
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    EXPECT_FALSE(machine->showPurrMessage.get());
    EXPECT_EQ(r().colourAmount(*machine), 0.0);
}

TEST_P(EachReminderTest, AcknowledgingWhileNotShowingRestartsNothing) {
    r().setCustom(*machine, 10);
    drain();
    advance(3.0);
    // A press acknowledges the reminder too, but this one is not showing, so the count stays at 10
    // - 3 = 7 and is not set back to 10.
    press();
    drain();
    EXPECT_EQ(countdown(), 7);
    EXPECT_EQ(machine->purrMessage.get(), "mew");
}

TEST_P(EachReminderTest, PressWhileShowingDragsFirstThenResets) {
    makeShowing();
    std::vector<std::string> log;
    auto states = machine->currentState.stream().sink(
        [&](const Update<PetState>& u) { log.push_back("state " + std::to_string(static_cast<int>(u.value.kind()))); });
    auto texts = machine->purrMessage.stream().sink([&](const Update<std::string>& u) { log.push_back(u.value); });
    log.clear();
    press();
    drain();
    const std::string dragging = "state " + std::to_string(static_cast<int>(PetState::Case::dragging));
    // The exact list matters: the cat goes straight to dragging, with no idle state in between,
    // and the user message returns once, after that.
    EXPECT_EQ(log, (std::vector<std::string>{dragging, "mew"}));
    EXPECT_EQ(r().colourAmount(*machine), 0.0);
    EXPECT_EQ(countdown(), 2);
    machine->stopDragging();
    drain();
    EXPECT_EQ(state(), PetState::idle());
}

TEST_P(EachReminderTest, DueWhileDraggingWaitsForTheRelease) {
    r().setCustom(*machine, 2);
    drain();
    machine->startDragging();
    // The 2 seconds run out during the drag, and the countdown then holds at 0. Releasing does not
    // show the reminder by itself; the next tick does.
    advance(5.0);
    EXPECT_EQ(state(), PetState::dragging());
    EXPECT_EQ(countdown(), 0);
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    machine->stopDragging();
    drain();
    EXPECT_EQ(state(), PetState::idle());
    advance(1.0);
    EXPECT_EQ(state(), r().state);
}

TEST_P(EachReminderTest, TurningOffWhileShowingDismissesForGood) {
    makeShowing();
    r().setOff(*machine);
    drain();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(countdown(), 0);
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    EXPECT_EQ(store.values().at(r().key), "0");
    advance(100.0);
    // Other states are allowed after such a long time, so the check only rules out the reminder.
    EXPECT_NE(state(), r().state);
    EXPECT_EQ(countdown(), 0);
}

TEST_P(EachReminderTest, SettingTheSameIntervalRestartsTheCount) {
    r().setCustom(*machine, 10);
    drain();
    advance(4.0);
    ASSERT_EQ(countdown(), 6);
    const int writes = store.writeCount();
    r().setCustom(*machine, 10);
    drain();
    EXPECT_EQ(countdown(), 10);
    // The interval is written even though its value has not changed.
    EXPECT_EQ(store.writeCount(), writes + 1);
}

TEST_P(EachReminderTest, ZeroSecondsIsDueAtOnce) {
    r().setCustom(*machine, 0);
    drain();
    // Stored as the same "0" as an interval turned off, yet in the running machine it is due at
    // the next tick, whereas one turned off never shows.
    EXPECT_EQ(store.values().at(r().key), "0");
    advance(1.0);
    EXPECT_EQ(state(), r().state);
}

// Whether to restore the message is settled when the reset is requested, not when its queued half
// runs. That half must still leave the new dragging state alone.
TEST_P(EachReminderTest, ResetRequestedWhileShowingRestoresTheMessageEvenIfTheStateMoved) {
    makeShowing();
    r().reset(*machine);
    force(PetState::dragging());
    drain();
    EXPECT_EQ(state(), PetState::dragging());
    EXPECT_EQ(machine->purrMessage.get(), "mew");
}

// The opposite order: the reminder was not showing at the request, so the queued half only
// restarts the count, even though the state has become the reminder by then.
TEST_P(EachReminderTest, ResetRequestedWhileNotShowingLeavesStateAndMessage) {
    r().setCustom(*machine, 2);
    drain();
    r().reset(*machine);
    force(r().state);  // shows before the queued half runs
    put(machine->purrMessage, "other");
    drain();
    EXPECT_EQ(state(), r().state);
    EXPECT_EQ(machine->purrMessage.get(), "other");
    EXPECT_EQ(countdown(), 2);
}

// The three cases leave the old countdown in different states, and none may affect the new
// interval. A tick held back by the prompt must neither show a reminder nor take a second off the
// 2700.
TEST_P(EachReminderTest, AnIntervalFromAPromptHeldOpenAcrossATickCountsItsFullLength) {
    const struct {
        const char* before;
        std::function<void()> prepare;
    } cases[] = {
        {"off", [] {}},
        {"due, the old countdown at 0",
         [&] {
             r().setCustom(*machine, 1);
             drain();
             advance(1.0);
             ASSERT_EQ(countdown(), 0);
             ASSERT_EQ(state(), PetState::idle());
         }},
        {"showing", [&] { makeShowing(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        // The old machine goes before the store is rewritten and the next one starts, so a case
        // inherits nothing from the one before.
        machine.reset();
        startAfresh();
        c.prepare();

        // The prompt's "OK" assigns right after the modal scope ends, before the loop turns.
        loop.beginModal();
        // Long enough for one tick to fall due inside the modal scope, where it is held back.
        advance(1.5);
        loop.endModal();
        r().setCustom(*machine, 2700);
        drain();

        EXPECT_EQ(state(), PetState::idle());
        EXPECT_EQ(countdown(), 2700);
        EXPECT_EQ(machine->purrMessage.get(), "mew");
        EXPECT_FALSE(machine->showPurrMessage.get());
        advance(3.0);
        EXPECT_EQ(state(), PetState::idle());
        // Three ticks after the prompt, 2700 - 3: the held-back one has left no trace.
        EXPECT_EQ(countdown(), 2697);
    }
}

TEST_P(EachReminderTest, AHeldBackTickBetweenTwoQueuedResetsWaitsForTheLast) {
    // The first reset is queued inside the modal scope, the held-back tick as it ends, the second
    // reset right after: the tick must not count on the new interval before its last reset ran.
    loop.beginModal();
    advance(1.5);
    r().setCustom(*machine, 0);
    loop.endModal();
    r().setCustom(*machine, 0);
    drain();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(countdown(), 0);
    advance(1.0);
    EXPECT_EQ(state(), r().state);
}

// Interval 1 is at 0 after the first tick and shows at the second. While it shows, a later hide
// lasts only until the next tick offers the reminder again.
TEST_P(EachReminderTest, FiringWakesAHiddenCatAndUndoesHidingEveryTick) {
    r().setCustom(*machine, 1);
    drain();
    machine->hide();
    advance(2.0);
    EXPECT_EQ(state(), r().state);
    EXPECT_FALSE(machine->isHiding.get());
    machine->hide();  // the menu's hide item
    advance(1.0);
    EXPECT_FALSE(machine->isHiding.get());
    EXPECT_EQ(state(), r().state);
}

TEST_P(EachReminderTest, SnoozeDismissesLikeAnAcknowledgementButTheNextComesInFiveMinutes) {
    r().setCustom(*machine, 600);
    drain();
    // 600 ticks bring the countdown to 0 and one more shows the reminder.
    advance(601.0);
    ASSERT_EQ(state(), r().state);
    machine->snoozeReminder();
    drain();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    EXPECT_FALSE(machine->showPurrMessage.get());
    // A snooze counts 300 seconds whatever the interval, and leaves the interval itself at 600, as
    // the acknowledgement below shows.
    EXPECT_EQ(countdown(), 300);
    advance(300.0);
    EXPECT_EQ(state(), PetState::idle());
    advance(1.0);
    EXPECT_EQ(state(), r().state);
    // Acknowledged, the interval runs as before.
    r().acknowledge(*machine);
    drain();
    EXPECT_EQ(countdown(), 600);
}

TEST_P(EachReminderTest, SnoozeWithoutAReminderShowingChangesNothing) {
    r().setCustom(*machine, 600);
    drain();
    advance(10.0);
    machine->snoozeReminder();
    drain();
    EXPECT_EQ(countdown(), 590);
    EXPECT_EQ(state(), PetState::idle());
}

// The face's name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Reminders, EachReminderTest, ::testing::Values(kStretch, kWater),
                         [](const ::testing::TestParamInfo<ReminderFace>& info) { return std::string(info.param.name); });

class BothRemindersTest : public EngineTest {
protected:
    void SetUp() override {
        store.writeText("stretchInterval", "0");
        store.writeText("waterInterval", "0");
        start();
    }
};

TEST_F(BothRemindersTest, WaterWaitsBehindStretchAndShowsAfterIt) {
    machine->stretch().set(StretchInterval::custom(1));
    machine->water().set(WaterInterval::custom(2));
    drain();
    // Stretch reaches 0 at tick 1 and shows at tick 2, when water reaches 0. At tick 3 water is
    // due, but stretch holds the cat, so water waits at 0.
    advance(3.0);
    EXPECT_EQ(state(), PetState::stretchReminder());
    EXPECT_EQ(machine->timeUntilWater.get(), 0);
    press();  // water().acknowledge() finds the cat in the stretch reminder
    machine->stopDragging();
    drain();
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->timeUntilWater.get(), 0);
    advance(1.0);
    EXPECT_EQ(state(), PetState::waterReminder());
    EXPECT_EQ(machine->purrMessage.get(), "Drink Water!");
}

TEST_F(BothRemindersTest, StretchReplacesAShowingWaterReminderWhichComesBack) {
    machine->water().set(WaterInterval::custom(0));
    machine->stretch().set(StretchInterval::custom(3));
    drain();
    // Water at 0 shows at the first tick. Stretch is then at 2 and needs two more ticks to reach 0
    // and a third to take over, hence the 3 seconds below.
    advance(1.0);
    ASSERT_EQ(state(), PetState::waterReminder());
    advance(3.0);
    EXPECT_EQ(state(), PetState::stretchReminder());
    EXPECT_EQ(machine->stretchColorAmount.get(), 1.0);
    EXPECT_EQ(machine->waterColorAmount.get(), 0.0);
    EXPECT_EQ(machine->purrMessage.get(), "Time to stretch! \xF0\x9F\x90\xBE");
    EXPECT_EQ(machine->timeUntilWater.get(), 0);
    machine->stretch().acknowledge();
    drain();
    EXPECT_EQ(state(), PetState::idle());
    advance(1.0);
    EXPECT_EQ(state(), PetState::waterReminder());
}

TEST_F(BothRemindersTest, NegativeIntervalFromTheStoreIsDueAtTheFirstTick) {
    // SetUp has already started a machine with both reminders off, so it is replaced by one that
    // reads the negative values.
    machine.reset();
    store.writeText("stretchInterval", "-30");
    store.writeText("waterInterval", "-1");
    start();
    EXPECT_EQ(machine->timeUntilStretch.get(), -30);
    advance(1.0);
    EXPECT_EQ(state(), PetState::stretchReminder());
    // A count below 0 is neither raised to 0 nor lowered further by the tick.
    EXPECT_EQ(machine->timeUntilStretch.get(), -30);
    machine->stretch().acknowledge();
    drain();
    advance(1.0);  // stretch is due again first and wins the cat back
    EXPECT_EQ(state(), PetState::stretchReminder());
}

}  // namespace
}  // namespace whiskora
