/*
 * Checks how the user's message and its shown flag are saved, read back and combined with texts
 * the engine puts in the same bubble. The base values hold the user's choice and are written to
 * the store with each assignment, while purrMessage and showPurrMessage hold what the bubble has
 * now. A reminder keeps the bubble until it is acknowledged; a completion text gives way to a new
 * message at once. Restarting builds a new machine on the same store.
 */
#include <string>

#include "EngineFixture.h"

namespace whiskora {
namespace {

class PurrMessageTest : public EngineTest {
protected:
    void SetUp() override {
        store.writeText("stretchInterval", "0");
        store.writeText("waterInterval", "0");
        start();
    }

    // What the prompt does when the user confirms a message.
    void setMessage(const std::string& text) {
        machine->setPurrMessage(text);
        machine->setShowPurrMessage(true);
    }

    // Turns round the user's own flag, not the bubble's, which a reminder may have forced on.
    void toggleShown() { machine->setShowPurrMessage(!machine->baseShowPurrMessage.get()); }

    void restart() {
        // The old machine goes before the new one is built. The store belongs to the fixture and
        // lives on, so the new machine reads what the old one wrote.
        machine.reset();
        start();
    }
};

TEST_F(PurrMessageTest, SetMessageIsSavedShownAndSurvivesARestart) {
    setMessage("hello");
    EXPECT_EQ(store.values().at("userPurrMessage"), "hello");
    EXPECT_EQ(store.values().at("userShowPurrMessage"), "true");
    EXPECT_EQ(machine->purrMessage.get(), "hello");
    EXPECT_TRUE(machine->showPurrMessage.get());
    toggleShown();
    EXPECT_FALSE(machine->showPurrMessage.get());
    EXPECT_EQ(machine->purrMessage.get(), "hello");
    restart();
    EXPECT_EQ(machine->basePurrMessage.get(), "hello");
    EXPECT_FALSE(machine->baseShowPurrMessage.get());
    EXPECT_EQ(machine->purrMessage.get(), "hello");
    EXPECT_FALSE(machine->showPurrMessage.get());
}

TEST_F(PurrMessageTest, ASavedMessageIsReadByThePromptsRule) {
    std::string hundredKilobytes;
    while (hundredKilobytes.size() < 100 * 1024) hundredKilobytes += "Miaou \xF0\x9F\x90\xB1 ";
    // The limit is twenty characters, not bytes: one "Miaou", the cat and two spaces make 8, so
    // two rounds and "Miao" make 20 in 26 bytes. In the second row the stray byte and the cut-off
    // sequence each become one replacement character.
    const struct {
        const char* name;
        std::string stored;
        std::string kept;
    } cases[] = {
        {"a 100 KB message", hundredKilobytes, "Miaou \xF0\x9F\x90\xB1 Miaou \xF0\x9F\x90\xB1 Miao"},
        {"bytes that make no character", "purr\xFF\xF0\x9F", "purr\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"twenty characters", "twenty characters!!", "twenty characters!!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.writeText("userPurrMessage", c.stored);
        store.writeText("userShowPurrMessage", "true");
        restart();
        EXPECT_EQ(machine->basePurrMessage.get(), c.kept);
        EXPECT_EQ(machine->purrMessage.get(), c.kept);
        EXPECT_TRUE(machine->showPurrMessage.get());
        // Creation also writes the corrected text back, so the store no longer holds the longer or
        // broken one.
        EXPECT_EQ(store.values().at("userPurrMessage"), c.kept);
    }
}

// Only the flag was saved. With no message key in the store, creation ignores it.
TEST_F(PurrMessageTest, FlagAloneSurvivesNoRestart) {
    toggleShown();
    EXPECT_TRUE(machine->showPurrMessage.get());
    EXPECT_EQ(machine->purrMessage.get(), "");
    restart();
    EXPECT_FALSE(machine->baseShowPurrMessage.get());
    EXPECT_FALSE(machine->showPurrMessage.get());
}

TEST_F(PurrMessageTest, EveryAssignmentSavesEvenAnEqualValue) {
    setMessage("");
    EXPECT_EQ(store.values().at("userPurrMessage"), "");
    EXPECT_TRUE(machine->baseShowPurrMessage.get());
    const int writes = store.writeCount();
    machine->setPurrMessage("");
    machine->setShowPurrMessage(true);
    // One write for the text and one for the flag, though neither value changed.
    EXPECT_EQ(store.writeCount(), writes + 2);
}

TEST_F(PurrMessageTest, AShowingReminderKeepsTheBubbleUntilItIsReset) {
    const struct {
        const char* name;
        bool water;
        // A plain function pointer is enough because the lambdas in the rows capture nothing.
        void (*userAction)(PetStateMachine&);
        std::string textAfter;
        bool shownAfter;
    } cases[] = {
        {"new message during water", true,
         [](PetStateMachine& m) {
             m.setPurrMessage("new");
             m.setShowPurrMessage(true);
         },
         "new", true},
        {"hide during stretch", false, [](PetStateMachine& m) { m.setShowPurrMessage(false); }, "old", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setMessage("old");
        if (c.water) {
            // A custom length of 0 is on and due at the next tick, unlike off().
            machine->water().set(WaterInterval::custom(0));
        } else {
            machine->stretch().set(StretchInterval::custom(0));
        }
        drain();
        advance(1.0);
        // Taken from the machine so that the check holds for either reminder's wording.
        const std::string reminderText = machine->purrMessage.get();
        ASSERT_NE(reminderText, "old");
        c.userAction(*machine);
        // The user's choice is stored behind the reminder: neither the new text nor hiding reaches
        // the bubble yet.
        EXPECT_EQ(machine->purrMessage.get(), reminderText);
        EXPECT_TRUE(machine->showPurrMessage.get());
        press();
        // Ends the drag that the press began, so the next row does not start with the cat held.
        machine->stopDragging();
        drain();
        EXPECT_EQ(machine->purrMessage.get(), c.textAfter);
        EXPECT_EQ(machine->showPurrMessage.get(), c.shownAfter);
        // An acknowledged reminder is still on and would come due again in the next row, so both
        // are turned off.
        machine->water().turnOff();
        machine->stretch().turnOff();
        drain();
    }
}

TEST_F(PurrMessageTest, HidingTheCompletionTextThenPressingGivesTheHiddenUserMessage) {
    setMessage("mine");
    machine->startPomodoro();
    advance(1501.0);
    ASSERT_EQ(machine->purrMessage.get(), "Pomodoro Done! \xF0\x9F\x90\xBE");
    toggleShown();
    // Unlike a reminder, the completion text can be hidden at once; its words stay until the press
    // brings back the user's message, now hidden as well.
    EXPECT_FALSE(machine->showPurrMessage.get());
    EXPECT_EQ(machine->purrMessage.get(), "Pomodoro Done! \xF0\x9F\x90\xBE");
    press();
    drain();
    EXPECT_EQ(machine->purrMessage.get(), "mine");
    EXPECT_FALSE(machine->showPurrMessage.get());
}

TEST_F(PurrMessageTest, NewMessageReplacesTheCompletionText) {
    machine->startPomodoro();
    advance(1501.0);
    // Needs no press first: assigning a message is enough to replace the completion text.
    setMessage("back to work");
    EXPECT_EQ(machine->purrMessage.get(), "back to work");
}

}  // namespace
}  // namespace whiskora
