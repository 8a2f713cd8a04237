/*
 * Checks that reminders and the end of a pomodoro wait while the desktop is busy and the quiet
 * choice is on, then come at the first tick afterwards. The fixture starts with a 5-second stretch
 * reminder, water off and the user message "mew", so a changed message shows that something got
 * through.
 */
#include "EngineFixture.h"

namespace whiskora {
namespace {

class QuietTest : public EngineTest {
protected:
    void SetUp() override {
        store.writeText("stretchInterval", "5");
        store.writeText("waterInterval", "0");
        store.writeText("quietInFullScreen", "true");
        start();
        machine->setPurrMessage("mew");
        machine->setShowPurrMessage(true);
    }
};

TEST_F(QuietTest, QuietOnlyWhileTheChoiceIsOnAndTheDesktopBusy) {
    struct Case {
        bool choice;
        bool busy;
        bool quiet;
    };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}, Case{false, false, false}}) {
        machine->setQuietInFullScreen(c.choice);
        machine->setDesktopBusy(c.busy);
        EXPECT_EQ(machine->isQuiet.get(), c.quiet) << c.choice << c.busy;
    }
    // The last case of the loop leaves the choice off, and that is what must have reached the
    // store.
    EXPECT_EQ(store.values().at("quietInFullScreen"), "false");
}

TEST_F(QuietTest, ADueReminderWaitsForTheQuietToEnd) {
    machine->setDesktopBusy(true);
    // Far past the 5 seconds, yet the countdown rests at 0 and the reminder stays due.
    advance(100.0);
    EXPECT_EQ(state(), PetState::idle());
    EXPECT_EQ(machine->timeUntilStretch.get(), 0);
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    machine->setDesktopBusy(false);
    advance(1.0);
    EXPECT_EQ(state(), PetState::stretchReminder());
}

TEST_F(QuietTest, AShowingReminderIsNotOfferedAgainWhileQuietSoTheCatStaysHidden) {
    advance(6.0);
    ASSERT_EQ(state(), PetState::stretchReminder());
    machine->setDesktopBusy(true);
    machine->hide();
    // Outside the quiet, a tick would offer the showing reminder again and undo the hiding.
    advance(5.0);
    EXPECT_TRUE(machine->isHiding.get());
    EXPECT_EQ(state(), PetState::stretchReminder());
    machine->setDesktopBusy(false);
    advance(1.0);
    EXPECT_FALSE(machine->isHiding.get());
}

TEST_F(QuietTest, ThePomodorosEndWaitsForTheQuietToEnd) {
    // With stretch off, only the pomodoro can change the message.
    machine->stretch().turnOff();
    machine->startPomodoro();
    drain();
    machine->setDesktopBusy(true);
    advance(1600.0);
    EXPECT_TRUE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->purrMessage.get(), "mew");
    machine->setDesktopBusy(false);
    advance(1.0);
    EXPECT_FALSE(machine->isPomodoroActive.get());
    EXPECT_EQ(machine->purrMessage.get(), texts::pomodoroDone);
}

}  // namespace
}  // namespace whiskora
