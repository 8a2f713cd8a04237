/*
 * Runs the 1500 s pomodoro on the test clock and watches its countdown and the bubble text that
 * announces its end. Starting and stopping are queued, so they show only after a drain; the
 * countdown then loses one per tick. The completion text covers the user's message until a press,
 * a new message or a reminder takes its place.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace whiskora {
namespace {

// Compared byte for byte with the engine's text, so the two must change together.
const std::string kDone = "Pomodoro Done! \xF0\x9F\x90\xBE";

class PomodoroTest : public EngineTest {
protected:
    void SetUp() override {
        // Both reminders are off so that neither takes over the bubble during the long runs.
        store.writeText("stretchInterval", "0");
        store.writeText("waterInterval", "0");
        start();
        machine->setPurrMessage("focus");
        // The message starts hidden, so a visible bubble can only come from the engine.
        machine->setShowPurrMessage(false);
    }

    void startPomodoro() {
        machine->startPomodoro();
        drain();
    }
};

TEST_F(PomodoroTest, FullPeriodEndsOnTheFifteenHundredAndFirstTick) {
    machine->startPomodoro();
    EXPECT_FALSE(machine->isPomodoroActive.get());  // deferred
    drain();
    EXPECT_TRUE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 1500);
    advance(1.0);
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 1499);
    advance(1499.0);
    EXPECT_TRUE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 0);
    EXPECT_EQ(machine->purrMessage.get(), "focus");
    // The count has stood at 0 since tick 1500 with the period still active; this tick finds it
    // used up and ends the period.
    advance(1.0);
    EXPECT_FALSE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 0);
    EXPECT_EQ(machine->purrMessage.get(), kDone);
    EXPECT_TRUE(machine->showPurrMessage.get());  // even with the user's message hidden
    EXPECT_EQ(state(), PetState::idle());
    advance(10.0);
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 0);
}

TEST_F(PomodoroTest, StopKeepsTheRemainderAndARestartBeginsAgain) {
    startPomodoro();
    advance(900.0);
    machine->stopPomodoro();
    EXPECT_TRUE(machine->isPomodoroActive.get());
    drain();
    EXPECT_FALSE(machine->isPomodoroActive.get());
    advance(1000.0);
    // 1500 less the 900 ticks that ran; the 1000 s after the stop take nothing away.
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 600);
    EXPECT_EQ(machine->purrMessage.get(), "focus");
    startPomodoro();
    EXPECT_EQ(machine->pomodoroTimeRemaining.get(), 1500);
}

TEST_F(PomodoroTest, PressRestoresTheUserMessageOnce) {
    startPomodoro();
    advance(1501.0);
    ASSERT_EQ(machine->purrMessage.get(), kDone);
    int assignments = 0;
    auto sub = machine->purrMessage.stream().sink([&](const Update<std::string>&) { ++assignments; });
    assignments = 0;
    press();
    drain();
    EXPECT_EQ(machine->purrMessage.get(), "focus");
    EXPECT_FALSE(machine->showPurrMessage.get());
    EXPECT_EQ(assignments, 1);
    press();
    drain();
    // Once the user's message is back, another press does not even assign the same text again.
    EXPECT_EQ(assignments, 1);
}

TEST_F(PomodoroTest, RestartWhileDoneKeepsTheText) {
    startPomodoro();
    advance(1501.0);
    startPomodoro();
    // Starting a new period does not acknowledge the last one: its text stays in the bubble while
    // the new countdown runs.
    EXPECT_EQ(machine->purrMessage.get(), kDone);
    EXPECT_TRUE(machine->isPomodoroActive.get());
}

TEST_F(PomodoroTest, StretchDueInTheSameTickTakesTheBubbleOverAtOnce) {
    // A stretch countdown of 1500 runs out on the same tick as the pomodoro, the 1501st.
    machine->stretch().set(StretchInterval::custom(1500));
    startPomodoro();
    advance(1500.0);
    std::vector<std::string> texts;
    auto sub = machine->purrMessage.stream().sink([&](const Update<std::string>& u) { texts.push_back(u.value); });
    texts.clear();
    advance(1.0);
    // Both texts are assigned within one tick, the completion first, so the stretch reminder is
    // what remains to be read.
    EXPECT_EQ(texts, (std::vector<std::string>{kDone, "Time to stretch! \xF0\x9F\x90\xBE"}));
    machine->stretch().acknowledge();
    drain();
    EXPECT_EQ(machine->purrMessage.get(), "focus");
    // Has nothing left to do: the reminder replaced the completion text, and acknowledging it
    // brought back the user's message.
    machine->acknowledgePomodoro();
    EXPECT_EQ(machine->purrMessage.get(), "focus");
}

TEST_F(PomodoroTest, AcknowledgeLooksAtTheTextOnly) {
    machine->setPurrMessage(kDone);
    machine->setShowPurrMessage(true);
    // No pomodoro has run, but the user's own message has the same text. Restoring the user's
    // message then gives that very text and flag, so nothing changes.
    machine->acknowledgePomodoro();
    EXPECT_EQ(machine->purrMessage.get(), kDone);
    EXPECT_TRUE(machine->showPurrMessage.get());
    EXPECT_FALSE(machine->isPomodoroActive.get());
}

TEST_F(PomodoroTest, CompletionWhileHiddenDoesNotWakeTheCat) {
    startPomodoro();
    machine->hide();
    advance(1501.0);
    EXPECT_EQ(machine->purrMessage.get(), kDone);
    // Completion changes only the bubble; the cat stays hidden.
    EXPECT_TRUE(machine->isHiding.get());
}

}  // namespace
}  // namespace whiskora
