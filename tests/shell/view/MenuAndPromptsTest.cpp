/*
 * Checks the cat's context menu and the dialogs it opens. Menu tests build the menu from the
 * current model, perform commands on the view and read the model or the rebuilt menu. Dialog tests
 * have to act while a modal dialog blocks the caller, so they queue the answer first and open the
 * dialog second; the queued step runs inside the dialog's own event loop, records what is on
 * screen and presses a button. The main loop is expected to be modal, with timers held, just as
 * long as the dialog is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/shell/view/ViewFixture.h"

#include "shell/platform/BlockedClicks.h"
#include "shell/view/Prompts.h"
#include "shell/view/Warning.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <xcb/xcb.h>

namespace whiskora {
namespace {

// Flattens a newly built menu into text, with "---" for a separator. A submenu appears as its
// title alone, and ticks are left out, so a label reads the same whether it is on or off.
std::vector<std::string> menuLabels(MainContentView& view) {
    std::vector<std::string> labels;
    const auto menu = view.buildContextMenu();
    for (const QAction* action : menu->actions()) {
        labels.push_back(action->isSeparator() ? "---" : action->text().toStdString());
    }
    return labels;
}

TEST(ContextMenu, IsBuiltFromTheModelAsItIsNow) {
    ViewFixture f;
    // With both reminders off, the menu must offer to set them but carry no row for turning them
    // off.
    f.machine->stretch().turnOff();
    f.machine->water().turnOff();
    f.drain();
    EXPECT_EQ(menuLabels(f.view), (std::vector<std::string>{
                                      "Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
                                      "Set Water Reminder...", "---", "Start Pomodoro Timer", "---",
                                      "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---", "Hide", "---", "Quit"}));
    f.machine->setShowPurrMessage(true);
    f.machine->water().set(WaterInterval::custom(60));
    f.machine->startPomodoro();
    f.drain();
    // Only water was turned on, so "Turn Off Water Reminder" appears while the stretch reminder
    // still has no such row.
    EXPECT_EQ(menuLabels(f.view),
              (std::vector<std::string>{"Hide Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
                                        "Set Water Reminder...", "Turn Off Water Reminder", "---", "Stop Pomodoro Timer",
                                        "---", "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---",
                                        "Hide", "---", "Quit"}));
}

// Each command is paired with a predicate that must be false before it and true after it, so a
// command that does nothing cannot pass because of a starting value.
TEST(ContextMenu, CommandsChangeTheModel) {
    const struct {
        const char* name;
        MenuCommand command;
        std::function<bool(const PetStateMachine&)> done;
    } cases[] = {
        {"show purr message", MenuCommand::togglePurrMessage, [](const PetStateMachine& m) { return m.baseShowPurrMessage.get(); }},
        {"turn off stretch", MenuCommand::turnOffStretchReminder, [](const PetStateMachine& m) { return m.stretchInterval.get().isOff(); }},
        {"turn off water", MenuCommand::turnOffWaterReminder, [](const PetStateMachine& m) { return m.waterInterval.get().isOff(); }},
        {"start pomodoro", MenuCommand::togglePomodoro, [](const PetStateMachine& m) { return m.isPomodoroActive.get(); }},
        {"hide", MenuCommand::hide, [](const PetStateMachine& m) { return m.isHiding.get(); }},
        {"pause while away", MenuCommand::togglePauseRemindersWhileAway, [](const PetStateMachine& m) { return m.pauseRemindersWhileAway.get(); }},
        {"quiet in full screen", MenuCommand::toggleQuietInFullScreen, [](const PetStateMachine& m) { return m.quietInFullScreen.get(); }},
        {"huge", MenuCommand::catSizeHuge, [](const PetStateMachine& m) { return m.catSize.get() == CatSize::huge; }},
        {"small", MenuCommand::catSizeSmall, [](const PetStateMachine& m) { return m.catSize.get() == CatSize::small; }},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        // Both reminders start on, since turning off one that is already off would prove nothing.
        f.machine->stretch().set(StretchInterval::custom(600));
        f.machine->water().set(WaterInterval::custom(600));
        f.drain();
        ASSERT_FALSE(c.done(*f.machine)) << c.name;
        f.view.perform(c.command);
        f.drain();
        EXPECT_TRUE(c.done(*f.machine)) << c.name;
    }
}

TEST(ContextMenu, ChoicesAreCheckedAndTheSizesASubmenuWithTheOneChosenTicked) {
    ViewFixture f;
    f.view.perform(MenuCommand::togglePauseRemindersWhileAway);
    f.view.perform(MenuCommand::catSizeLarge);
    const auto menu = f.view.buildContextMenu();
    // Only the top level is collected here; the sizes are read separately below, so the ticked
    // size must not show up in these lists.
    std::vector<std::string> checkable;
    std::vector<std::string> ticked;
    QMenu* sizes = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->menu()) sizes = action->menu();
        if (action->isCheckable()) checkable.push_back(action->text().toStdString());
        if (action->isChecked()) ticked.push_back(action->text().toStdString());
    }
    EXPECT_EQ(checkable, (std::vector<std::string>{"Pause Reminders While Away", "Quiet in Full Screen"}));
    EXPECT_EQ(ticked, (std::vector<std::string>{"Pause Reminders While Away"}));
    ASSERT_NE(sizes, nullptr);
    std::vector<std::string> rows;
    for (QAction* action : sizes->actions()) {
        // Each size is checkable, and the " *" suffix marks the ticked one, so a single comparison
        // covers order, names and choice.
        EXPECT_TRUE(action->isCheckable());
        rows.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"Small", "Normal", "Large *", "Huge"}));
    // The submenu's rows carry their commands too.
    f.view.perform(static_cast<MenuCommand>(sizes->actions().at(0)->data().toInt()));
    EXPECT_EQ(f.machine->catSize.get(), CatSize::small);
    // The choice also reaches the settings store, under the key and word that a later start would
    // read.
    EXPECT_EQ(f.store.values().at("catSize"), "small");
}

TEST(ContextMenu, SnoozeLeadsTheMenuWhileAReminderShowsAndSnoozesIt) {
    ViewFixture f;
    // Water is turned off so that the reminder that comes due can only be the stretch one.
    f.machine->water().turnOff();
    f.machine->stretch().set(StretchInterval::custom(2));
    f.drain();
    EXPECT_NE(menuLabels(f.view).front(), "Snooze 5 Minutes");
    // Three seconds pass the two-second interval, so the reminder is showing when the menu is
    // built again.
    f.advance(3.0);
    ASSERT_EQ(f.state(), PetState::stretchReminder());
    const std::vector<std::string> labels = menuLabels(f.view);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 3),
              (std::vector<std::string>{"Snooze 5 Minutes", "---", "Show Purr Message"}));
    f.view.perform(MenuCommand::snoozeReminder);
    f.drain();
    EXPECT_EQ(f.state(), PetState::idle());
    // Five minutes are 300 seconds: the snooze replaces the two-second interval for the next
    // countdown.
    EXPECT_EQ(f.machine->timeUntilStretch.get(), 300);
}

TEST(ContextMenu, TogglesUndoThemselves) {
    ViewFixture f;
    // Two rounds are an even number of toggles, so each setting must end where it began, which is
    // off.
    for (int i = 0; i < 2; ++i) {
        f.view.perform(MenuCommand::togglePurrMessage);
        f.view.perform(MenuCommand::togglePomodoro);
        f.view.perform(MenuCommand::togglePauseRemindersWhileAway);
        f.view.perform(MenuCommand::toggleQuietInFullScreen);
        f.drain();
    }
    EXPECT_FALSE(f.machine->pauseRemindersWhileAway.get());
    EXPECT_FALSE(f.machine->quietInFullScreen.get());
    EXPECT_FALSE(f.machine->baseShowPurrMessage.get());
    EXPECT_FALSE(f.machine->isPomodoroActive.get());
}

// Without a tray the view carries "Start at Login" as a check box that follows the switch.
TEST(ContextMenu, CarriesStartAtLoginThroughItsSwitch) {
    ViewFixture f;
    bool on = false;
    // The switch is a pair of functions, one to read the state and one to change it. Both refer to
    // the local variable, so the test sees what the view writes and can change the state behind
    // its back.
    f.view.carryStartAtLogin({[&on] { return on; }, [&on](bool wanted) { on = wanted; }});
    // No value means the row is missing or is not a check box, which keeps that apart from a row
    // that is present but not ticked.
    const auto startAtLogin = [&f]() -> std::optional<bool> {
        const auto menu = f.view.buildContextMenu();
        for (const QAction* action : menu->actions()) {
            if (action->text() == "Start at Login" && action->isCheckable()) return action->isChecked();
        }
        return std::nullopt;
    };
    EXPECT_EQ(startAtLogin(), std::optional<bool>(false));
    f.view.perform(MenuCommand::toggleStartAtLogin);
    EXPECT_TRUE(on);
    EXPECT_EQ(startAtLogin(), std::optional<bool>(true));
    // Changed without going through the view; a menu that remembered its last tick would still
    // show true.
    on = false;
    EXPECT_EQ(startAtLogin(), std::optional<bool>(false)) << "read afresh at each opening";
}

// Where the program keeps a history, the cat's menu carries its rows before "Hide", read afresh at
// each opening, and each row does what it says; without the history's actions there are none.
TEST(ContextMenu, CarriesTheHistoryRowsThroughItsActions) {
    ViewFixture f;
    // Picks the history rows by the words in their labels and marks a ticked one with " *".
    // Building the menu inside the lambda makes each call a new opening.
    const auto historyRows = [&f] {
        std::vector<std::string> rows;
        const auto menu = f.view.buildContextMenu();
        for (const QAction* action : menu->actions()) {
            const std::string label = action->text().toStdString();
            if (label.find("History") == std::string::npos && label.find("Statistics") == std::string::npos) continue;
            rows.push_back(label + (action->isChecked() ? " *" : ""));
        }
        return rows;
    };
    EXPECT_TRUE(historyRows().empty());
    // Performed before any actions are carried, so it must return without opening a dialog, which
    // nobody here would answer.
    f.view.perform(MenuCommand::clearHistory);  // nothing to clear, nothing asked

    int shown = 0;
    int cleared = 0;
    bool kept = true;
    // The actions are, in order, showing the statistics, the pair that reads and sets whether
    // history is kept, and clearing. Counters stand in for the real work.
    f.view.carryHistory(
        {[&] { ++shown; }, {[&] { return kept; }, [&](bool keep) { kept = keep; }}, [&] { ++cleared; }});
    EXPECT_EQ(historyRows(), (std::vector<std::string>{"Statistics…", "Keep History *", "Clear History…"}));
    const std::vector<std::string> labels = menuLabels(f.view);
    const auto hide = std::find(labels.begin(), labels.end(), "Hide");
    // The four entries just before "Hide" are the three history rows and their separator. These
    // labels come without tick marks, so "Keep History" has no " *" although it is on.
    EXPECT_EQ(std::vector<std::string>(hide - 4, hide),
              (std::vector<std::string>{"Statistics…", "Keep History", "Clear History…", "---"}));

    f.view.perform(MenuCommand::showStatistics);
    EXPECT_EQ(shown, 1);
    f.view.perform(MenuCommand::toggleKeepHistory);
    EXPECT_FALSE(kept);
    EXPECT_EQ(historyRows(), (std::vector<std::string>{"Statistics…", "Keep History", "Clear History…"}));
    // Set directly, not through the command, so the tick can only come from asking the reader
    // function again.
    kept = true;
    EXPECT_EQ(historyRows()[1], "Keep History *") << "read afresh at each opening";
    // Neither showing the statistics nor switching the history off may clear what was kept.
    EXPECT_EQ(cleared, 0);
}

// Presses the dialog's button named `answer`; without one, closes the dialog unanswered.
void press(QDialog& dialog, const QString& answer) {
    // The match is on the exact label, so an answer such as "(closed)" fits no button and falls
    // through to the rejection below.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text() == answer) {
            button->click();
            return;
        }
    }
    dialog.reject();
}

// What the user sees in the question before the history is cleared, and what they answer.
struct SeenQuestion {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    // Whether the main loop was modal at the moment the question was on screen.
    bool timersHeld = false;
};

// Must be called before the question is opened, because opening it blocks the caller until it is
// answered. The zero timer fires in the question's own event loop. The record is shared between
// the timer's lambda and the caller, and it is filled only once the question has been up.
std::shared_ptr<SeenQuestion> answerNextQuestion(MainLoop& loop, const QString& answer) {
    auto seen = std::make_shared<SeenQuestion>();
    QTimer::singleShot(0, [&loop, seen, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no message box open the record keeps its empty values, so the caller's comparisons
        // fail instead of the test hanging here.
        if (!box) return;
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->timersHeld = loop.isModal();
        if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
        for (QAbstractButton* button : box->buttons()) seen->buttons << button->text();
        // Comes last: the press closes the box, so everything must have been read from it by now.
        press(*box, answer);
    });
    return seen;
}

// Clearing cannot be undone: only a yes to the question clears, and Return or Escape does not.
TEST(ContextMenu, ClearsTheHistoryOnlyOnAYes) {
    ViewFixture f;
    int cleared = 0;
    f.view.carryHistory({[] {}, {[] { return true; }, [](bool) {}}, [&] { ++cleared; }});
    const struct {
        QString answer;
        int cleared;
    } cases[] = {{"Cancel", 0}, {"(closed)", 0}, {"Clear History", 1}};
    for (const auto& c : cases) {
        // The counter starts again for each answer, so the expected value is for this question
        // alone.
        cleared = 0;
        // Queued before the command below, which does not return until the question is answered.
        const auto seen = answerNextQuestion(f.loop, c.answer);
        f.view.perform(MenuCommand::clearHistory);
        EXPECT_EQ(cleared, c.cleared) << c.answer.toStdString();
        EXPECT_EQ(seen->title, "Clear History");
        EXPECT_EQ(seen->text, "Delete the whole history of your days with the cat? This cannot be undone.");
        EXPECT_EQ(seen->buttons.size(), 2);
        EXPECT_TRUE(seen->buttons.contains("Clear History"));
        // The default button is what Return presses, so it has to be the harmless one.
        EXPECT_EQ(seen->defaultButton, "Cancel");
        EXPECT_TRUE(seen->timersHeld) << "held as while a prompt is open";
        // The hold ends with the question, whichever way it was answered.
        EXPECT_FALSE(f.loop.isModal());
    }
}

// What the user sees in the open prompt, and what they do to it.
struct SeenPrompt {
    QString title;
    QString heading;  // the title as the prompt shows it inside
    // Compared from the laid-out positions of the two labels, not from the order in which they
    // were created.
    bool headingAboveText = false;
    QString text;
    QString placeholder;
    QString field;
    QSize fieldSize;
    QStringList buttons;
    bool defaultIsOk = false;
    bool timersHeld = false;
    Qt::WindowFlags flags;
    // True when the smallest and the largest allowed size are equal, which leaves no room to
    // resize.
    bool fixedSize = false;
};

// Answers the next prompt: records what it shows, types `typed` (if any) and presses `answer`.
std::shared_ptr<SeenPrompt> answerNextPrompt(MainLoop& loop, std::optional<QString> typed, const QString& answer) {
    // Works like the question helper: queue it first, then open the prompt. Without a typed text
    // the field keeps what the prompt offered, whereas an empty string clears it; the tests rely
    // on that difference.
    auto seen = std::make_shared<SeenPrompt>();
    QTimer::singleShot(0, [&loop, seen, typed, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        auto* field = dialog->findChild<QLineEdit*>();
        const auto* heading = dialog->findChild<QLabel*>("title");
        const auto* text = dialog->findChild<QLabel*>("informativeText");
        seen->title = dialog->windowTitle();
        if (heading && text) {
            seen->heading = heading->text();
            seen->headingAboveText = heading->geometry().bottom() < text->geometry().top();
            seen->text = text->text();
        }
        seen->flags = dialog->windowFlags();
        seen->fixedSize = dialog->minimumSize() == dialog->maximumSize();
        seen->placeholder = field->placeholderText();
        seen->field = field->text();
        seen->fieldSize = field->size();
        seen->timersHeld = loop.isModal();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            seen->buttons << button->text();
            if (button->text() == "OK") seen->defaultIsOk = button->isDefault();
        }
        // The text goes in after the offered content has been recorded and before the button is
        // pressed, so the prompt returns the typed text while the record holds the original one.
        if (typed) field->setText(*typed);
        press(*dialog, answer);
    });
    return seen;
}

// A warning (settings that cannot be saved) is read while the cat goes on: it blocks no click.
TEST(Warnings, AreShownWithoutBlockingTheCat) {
    showWarning("Whiskora", "Whiskora cannot save its settings");
    // The warning does not run a loop of its own, so pending events are handled here before the
    // box is looked for.
    QApplication::processEvents();
    const auto boxes = QApplication::topLevelWidgets();
    // Since the box is not modal, it has to be searched for among the top-level windows.
    const auto box = std::find_if(boxes.begin(), boxes.end(), [](QWidget* w) { return qobject_cast<QMessageBox*>(w); });
    ASSERT_NE(box, boxes.end());
    EXPECT_TRUE((*box)->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(static_cast<QMessageBox*>(*box)->text(), "Whiskora cannot save its settings");
    (*box)->close();
}

TEST(Prompts, ShowTheirFormModallyWithTimersHeldAndGiveTheTextOnOk) {
    VirtualLoop loop;
    QWidget panel;
    const auto seen = answerNextPrompt(loop, "12:34", "OK");
    // Returns only after the prompt has closed, so the record is complete by the next line.
    const auto text = runPrompt(waterReminderPrompt(WaterInterval::custom(90)), loop, panel);
    EXPECT_EQ(text, std::optional<QString>("12:34"));
    EXPECT_EQ(seen->title, "Set Water Reminder");
    EXPECT_EQ(seen->heading, "Set Water Reminder") << "the title bar may cut the title short";
    EXPECT_TRUE(seen->headingAboveText);
    EXPECT_EQ(seen->text, "Enter interval in MM:SS format (e.g. 60:00 for 1 hour):");
    EXPECT_EQ(seen->placeholder, "60:00");
    // The current interval of 90 seconds is offered in the format the prompt asks for: one minute
    // and thirty seconds.
    EXPECT_EQ(seen->field, "1:30");
    EXPECT_EQ(seen->fieldSize, QSize(200, 24));
    EXPECT_EQ(seen->buttons, (QStringList{"OK", "Cancel"}));
    EXPECT_TRUE(seen->defaultIsOk);
    EXPECT_TRUE(seen->timersHeld);
    // The hold seen while the prompt was open must be released once it has returned.
    EXPECT_FALSE(loop.isModal());
}

// Minimised, a prompt would leave the cat standing still with no sign of why.
TEST(Prompts, CannotBeMinimisedOrMaximised) {
    VirtualLoop loop;
    QWidget panel;
    const auto seen = answerNextPrompt(loop, std::nullopt, "Cancel");
    runPrompt(purrMessagePrompt("Mine"), loop, panel);
    // This hint replaces the window's default decorations with those named explicitly, so the
    // close button has to be requested as well.
    EXPECT_TRUE(seen->flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(seen->flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(seen->flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(seen->fixedSize) << "nothing to maximise";
}

TEST(Prompts, AMinimisedPromptComesStraightBack) {
    QWidget panel;
    withOpenPrompt(panel, [](QDialog& prompt) {
        prompt.setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(prompt.isMinimized());
        // The prompt comes back through event handling, so events are processed in short slices
        // until it does. The limit of five seconds turns a prompt that stays minimised into a
        // failure, not an endless loop.
        QDeadlineTimer deadline(5000);
        while (prompt.isMinimized() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(prompt.isMinimized());
        EXPECT_TRUE(prompt.isVisible());
    });
}

// Qt drops presses on the program's other windows while a prompt is open; the watch still sees a
// right-click on the cat's window and brings the prompt forward.
TEST(Prompts, ARightClickOnTheCatWhileAPromptIsOpenIsSeen) {
    QWidget cat;
    cat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cat));
    int seen = 0;
    BlockedSecondaryClicks watch(cat, [&seen] { ++seen; });
    // Builds the X11 press by hand and gives it straight to the filter, under the type name Qt
    // uses for xcb events. No real click is needed, and the window it is aimed at can be chosen
    // freely. In X11 button 1 is the left one and button 3 the right one.
    const auto press = [&](xcb_button_t button, QWidget& window) {
        xcb_button_press_event_t event{};
        event.response_type = XCB_BUTTON_PRESS;
        event.detail = button;
        event.event = static_cast<xcb_window_t>(window.winId());
        watch.nativeEventFilter("xcb_generic_event_t", &event, nullptr);
    };
    press(3, cat);
    EXPECT_EQ(seen, 0) << "no prompt open: the press reaches the cat itself";
    QWidget panel;
    withOpenPrompt(panel, [&](QDialog& prompt) {
        press(1, cat);
        press(3, prompt);
        // Checked before the press that counts, so that the single count below can only come from
        // the right-click on the cat.
        EXPECT_EQ(seen, 0) << "a left press, or one on the prompt itself";
        press(3, cat);
        EXPECT_EQ(seen, 1);
    });
}

TEST(Prompts, CancelGivesNothing) {
    VirtualLoop loop;
    QWidget panel;
    // A text is typed first, so the missing result shows that Cancel discards it and not merely
    // that the field was untouched.
    answerNextPrompt(loop, "12:34", "Cancel");
    EXPECT_EQ(runPrompt(purrMessagePrompt("Mine"), loop, panel), std::nullopt);
    EXPECT_FALSE(loop.isModal());
}

// Runs each prompt through the view, so that parsing, trimming and limits are tested together with
// their effect on the model. A refused or cancelled entry must leave the starting value as it was.
TEST(Prompts, TheViewAppliesTheRuleOfEachPrompt) {
    const std::string twentyFive = "abcdefghijklmnopqrstuvwxy";
    // A bare number is minutes: "45" gives 45 * 60 = 2700 seconds, and " 1:30\n" gives 90 once the
    // blanks around it are ignored. The long number times 60 is 9223372036854775860, just above
    // the largest signed 64-bit value of 9223372036854775807, so the interval must stay at 600. Of
    // the 25 letters typed as a message, the first 20, up to "t", are kept.
    const struct {
        const char* name;
        std::function<void(MainContentView&)> open;
        std::optional<QString> typed;
        const char* answer;
        std::function<bool(const PetStateMachine&)> expected;
    } cases[] = {
        {"purr cut to twenty and shown", [](MainContentView& v) { v.promptForPurrMessage(); }, QString::fromStdString(twentyFive), "OK",
         [](const PetStateMachine& m) { return m.basePurrMessage.get() == "abcdefghijklmnopqrst" && m.baseShowPurrMessage.get(); }},
        {"empty purr accepted", [](MainContentView& v) { v.promptForPurrMessage(); }, QString(), "OK",
         [](const PetStateMachine& m) { return m.basePurrMessage.get().empty() && m.baseShowPurrMessage.get(); }},
        {"purr cancelled", [](MainContentView& v) { v.promptForPurrMessage(); }, "New", "Cancel",
         [](const PetStateMachine& m) { return m.basePurrMessage.get() == "Mine" && !m.baseShowPurrMessage.get(); }},
        {"stretch set", [](MainContentView& v) { v.promptForStretchReminder(); }, " 1:30\n", "OK",
         [](const PetStateMachine& m) { return m.stretchInterval.get() == StretchInterval::custom(90); }},
        {"stretch invalid", [](MainContentView& v) { v.promptForStretchReminder(); }, "-5:00", "OK",
         [](const PetStateMachine& m) { return m.stretchInterval.get() == StretchInterval::custom(600); }},
        {"stretch overflowing", [](MainContentView& v) { v.promptForStretchReminder(); }, "153722867280912931", "OK",
         [](const PetStateMachine& m) { return m.stretchInterval.get() == StretchInterval::custom(600); }},
        {"water set", [](MainContentView& v) { v.promptForWaterReminder(); }, "45", "OK",
         [](const PetStateMachine& m) { return m.waterInterval.get() == WaterInterval::custom(2700); }},
        {"water cancelled", [](MainContentView& v) { v.promptForWaterReminder(); }, "45", "Cancel",
         [](const PetStateMachine& m) { return m.waterInterval.get().isOff(); }},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        // Known starting values for every case. The message is set but not shown, so the cases can
        // tell that accepting the prompt shows it and cancelling does not.
        f.machine->setPurrMessage("Mine");
        f.machine->stretch().set(StretchInterval::custom(600));
        f.machine->water().turnOff();
        f.drain();
        answerNextPrompt(f.loop, c.typed, c.answer);
        c.open(f.view);
        f.drain();
        EXPECT_TRUE(c.expected(*f.machine)) << c.name;
    }
}

TEST(Prompts, PurrPromptOffersTheUsersOwnMessageNotAReminderText) {
    ViewFixture f;
    f.machine->setPurrMessage("Mine");
    // Changes only the text in the bubble, as a running reminder would; the user's own message is
    // kept separately and is what the prompt must offer.
    f.put(f.machine->purrMessage, texts::waterReminder);
    const auto seen = answerNextPrompt(f.loop, std::nullopt, "Cancel");
    f.view.promptForPurrMessage();
    EXPECT_EQ(seen->field, "Mine");
    EXPECT_EQ(seen->placeholder, "");
}

}  // namespace
}  // namespace whiskora
