#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/ClientWindow.h"
#include "harness/DesktopBackground.h"
#include "harness/PanelLayout.h"
#include "harness/SharedDesktopTest.h"
#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {
namespace {

namespace layout = panel_layout;
constexpr Rgb pink{200, 40, 160};

// The menu as it starts, with both reminders on.
constexpr MenuModelState bothReminders{.stretchReminderOn = true, .waterReminderOn = true};

// The cat's menu and its prompts, chosen row by row from the keyboard.
class MenuTest : public SharedDesktopTest {
protected:
    void SetUp() override {
        SharedDesktopTest::SetUp();
        paintDesktop(desktop->connection(), pink);
    }

    // Waits until the settings file holds exactly that line.
    void expectSetting(const std::string& line) {
        EXPECT_TRUE(waitUntil([&] { return home.settingsHave(line); })) << "settings lack " << line << ":\n"
                                                                        << home.settings();
    }

    void answer(const char* title, const std::string& text, double delaySeconds = 0.02) {
        const auto prompt = driver->waitPrompt(title);
        ASSERT_TRUE(prompt) << "no prompt \"" << title << "\" with the focus";
        ASSERT_TRUE(driver->answerPrompt(*prompt, text, delaySeconds)) << "the prompt did not close";
    }
};

// A purr message set through its prompt is cut to 20 characters, drawn in the bubble above the
// cat, saved, and back after "Quit" and a new start.
TEST_F(MenuTest, APurrMessageIsCutShownSavedAndBackAfterARestart) {
    ASSERT_TRUE(start());
    EXPECT_FALSE(driver->bubbleShown()) << "a bubble before any message";
    ASSERT_TRUE(driver->choose("Set Purr Message...", bothReminders));
    answer("Set Purr Message", "Hello kitty, 25 chars long");
    EXPECT_TRUE(waitUntil([&] { return driver->bubbleShown(); })) << "no bubble after setting a message";
    expectSetting("userPurrMessage=\"Hello kitty, 25 char\"");
    expectSetting("userShowPurrMessage=true");
    ASSERT_TRUE(driver->choose("Quit", {}));
    EXPECT_EQ(program->waitForExit(30), 0);

    ASSERT_TRUE(start());
    EXPECT_TRUE(waitUntil([&] { return driver->bubbleShown(); })) << "no bubble after a new start";
    expectSetting("userPurrMessage=\"Hello kitty, 25 char\"");
}

// Conditional rows come and go with the settings, intervals typed into the prompts are saved
// (invalid text changes nothing), the pomodoro badge appears and "Hide" sends the cat to the
// screen's edge.
TEST_F(MenuTest, RowsIntervalsPomodoroAndHide) {
    ASSERT_TRUE(start());
    const int turnOffWater = driver->rowFromEnd("Turn Off Water Reminder", bothReminders).value_or(0);
    ASSERT_TRUE(driver->chooseFromEnd(turnOffWater));
    expectSetting("waterInterval=0");

    // Without a water interval its "Turn Off" row is gone: that row is now "Set Water Reminder...".
    ASSERT_TRUE(driver->chooseFromEnd(turnOffWater));
    answer("Set Water Reminder", "1:30");
    expectSetting("waterInterval=90");

    ASSERT_TRUE(driver->choose("Set Stretch Reminder...", bothReminders));
    answer("Set Stretch Reminder", "  20:00  ");
    expectSetting("stretchInterval=1200");

    ASSERT_TRUE(driver->choose("Set Stretch Reminder...", bothReminders));
    answer("Set Stretch Reminder", "-5:00");
    expectSetting("stretchInterval=1200");

    EXPECT_FALSE(driver->badgeShown()) << "a badge before the pomodoro started";
    ASSERT_TRUE(driver->choose("Start Pomodoro Timer", bothReminders));
    EXPECT_TRUE(waitUntil([&] { return driver->badgeShown(); })) << "no pomodoro badge";

    ASSERT_TRUE(driver->choose("Hide", {}));
    EXPECT_TRUE(waitUntil([&] { return driver->panel().x == desktop->width() - layout::width + 10; }))
        << "Hide left the panel at x " << driver->panel().x;
}

// A prompt offers no minimise or maximise, comes straight back when the window manager minimises it
// anyway, and a right-click on the cat brings it to the front from behind another window.
TEST_F(MenuTest, APromptCannotBeMinimisedAndComesToTheFrontOnARightClick) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(driver->choose("Set Stretch Reminder...", bothReminders));
    const auto found = driver->waitPrompt("Set Stretch Reminder");
    ASSERT_TRUE(found) << "no prompt with the focus";
    const unsigned long prompt = *found;
    _XDisplay* display = desktop->connection();

    // What the prompt asks of the window manager: Motif functions and decorations without minimise
    // (8 and 32) or maximise (16 and 64), and a fixed size, which openbox answers with no maximise.
    const auto motif = propertyWords(display, prompt, "_MOTIF_WM_HINTS");
    ASSERT_GE(motif.size(), 3u) << "no Motif hints";
    const unsigned long functions = motif[1];
    const unsigned long decorations = motif[2];
    EXPECT_TRUE(!(functions & 1) && !(functions & (8 | 16))) << "the prompt offers minimise or maximise: " << functions;
    EXPECT_TRUE(!(decorations & 1) && !(decorations & (32 | 64))) << "the prompt shows minimise or maximise: " << decorations;
    for (const std::string& action : propertyAtomNames(display, prompt, "_NET_WM_ALLOWED_ACTIONS")) {
        EXPECT_EQ(action.find("MAXIMIZE"), std::string::npos) << "the window manager lets the prompt be maximised";
    }

    const auto promptShown = [&] {
        const auto state = propertyAtomNames(display, prompt, "_NET_WM_STATE");
        return propertyWord(display, prompt, "WM_STATE") == NormalState &&
               std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN") == state.end();
    };
    // Whether the window manager stacks the prompt above that window.
    const auto promptAbove = [&](unsigned long other) {
        const auto stacking = propertyWords(display, rootWindow(display), "_NET_CLIENT_LIST_STACKING");
        const auto promptAt = std::find(stacking.begin(), stacking.end(), prompt);
        const auto otherAt = std::find(stacking.begin(), stacking.end(), other);
        return otherAt != stacking.end() && promptAt != stacking.end() && promptAt > otherAt;
    };

    // openbox minimises any dialog it is asked to: the prompt comes back by itself.
    XIconifyWindow(display, prompt, DefaultScreen(display));
    XSync(display, False);
    EXPECT_TRUE(waitUntil(promptShown, 10)) << "the minimised prompt did not come back";

    // Another program's window raised over the prompt; a right-click on the cat brings the prompt
    // back with the keyboard focus (openbox raises a program's modal prompt with its windows too;
    // the program does it itself for window managers that do not).
    const Area panel = driver->panel();
    ClientWindow cover(desktop->displayName(), {"cover", {panel.x - 300, panel.y - 100, 500, 400}});
    ASSERT_EQ(cover.failure(), "");
    ASSERT_TRUE(activate(display, cover.id()));
    raiseWindow(display, cover.id());
    ASSERT_TRUE(waitUntil([&] { return !promptAbove(cover.id()); }, 10)) << "the prompt stayed above the raised window";
    const auto [catX, catY] = driver->catCentre();
    driver->input().jumpTo(catX, catY);
    driver->input().click(3);
    EXPECT_TRUE(waitUntil([&] { return promptAbove(cover.id()); }, 10))
        << "a right-click on the cat did not bring the prompt to the front";
    EXPECT_TRUE(waitUntil([&] { return focusedWindow(display) == prompt; }, 10)) << "the prompt has no keyboard focus";

    ASSERT_TRUE(driver->answerPrompt(prompt, "12:00")) << "the prompt did not close";
    expectSetting("stretchInterval=720");
}

// A reminder interval entered in its prompt counts its full length, though state ticks fell due
// while the prompt was open: the stretch reminder turned on from off, and a new water interval
// entered while the old water countdown stood at 0, the reminder waiting behind the stretch one.
class NewIntervalTest : public MenuTest {
protected:
    // The pomodoro's badge changes with every state tick.
    std::optional<Screenshot> badge() const {
        const Area panel = driver->panel();
        return grabScreen(desktop->connection(), {panel.x + 30, panel.y + 20, 60, 19});
    }

    void waitStateTick() {
        std::optional<Screenshot> now;
        ASSERT_TRUE(waitUntil([&] { return (now = badge()) && !(now->pixels() == lastBadge.pixels()); }, 10))
            << "the pomodoro badge stood still";
        lastBadge = *now;
    }

    // Inside the bubble's bottom padding, left of the badge beside it (or alone); "Drink Water!" is
    // narrower than the stretch text.
    bool bubbleShown() const { return whitish(driver->panelPixel(30, 37)); }
    bool stretchBubbleShown() const { return whitish(driver->panelPixel(10, 37)); }

    // Starts the program with these intervals and runs a pomodoro.
    void startWith(int stretch, int water) {
        home.writeSettings("[General]\nstretchInterval=" + std::to_string(stretch) +
                           "\nwaterInterval=" + std::to_string(water) + "\n");
        ASSERT_TRUE(start());
        ASSERT_TRUE(driver->choose("Start Pomodoro Timer", {}));
        // The foot of the badge's first digit, a 2 for the pomodoro's first ten minutes.
        ASSERT_TRUE(waitUntil(
            [&] {
                const Rgb foot = driver->panelPixel(44, 32);
                return foot.red > 200 && foot.green < 90 && foot.blue < 90;
            },
            10))
            << "no pomodoro badge";
        lastBadge = *badge();
    }

    void expectNoBubbleFor(int ticks, const char* what) {
        for (int tick = 1; tick <= ticks; ++tick) {
            ASSERT_NO_FATAL_FAILURE(waitStateTick());
            ASSERT_FALSE(bubbleShown()) << what << ": a bubble " << tick << " state ticks after the prompt closed";
        }
    }

    Screenshot lastBadge{Area{}};
    // A slow typist keeps the prompt open across state ticks.
    static constexpr double slowTyping = 0.4;
};

TEST_F(NewIntervalTest, TheStretchReminderTurnedOnFromOffCountsItsFullLength) {
    ASSERT_NO_FATAL_FAILURE(startWith(0, 0));
    ASSERT_TRUE(driver->choose("Set Stretch Reminder...", {}));
    answer("Set Stretch Reminder", "45:00", slowTyping);
    expectSetting("stretchInterval=2700");
    expectNoBubbleFor(3, "turned on from off");
}

TEST_F(NewIntervalTest, ANewWaterIntervalWhileTheOldCountdownStandsAtZeroCountsItsFullLength) {
    // Water shows at the second tick; at the eleventh the stretch reminder takes the cat, and the
    // water reminder waits behind it with its countdown at 0.
    ASSERT_NO_FATAL_FAILURE(startWith(10, 1));
    // A press dismisses the stretch reminder and restarts its countdown at 10; the menu opened right
    // after holds the ticks, so the water reminder keeps waiting. Should a tick slip in between and
    // show it, dismiss it too and wait for the next round.
    for (int round = 1;; ++round) {
        ASSERT_LE(round, 5) << "never caught the water reminder waiting";
        ASSERT_TRUE(waitUntil([&] { return stretchBubbleShown(); })) << "the stretch reminder did not show";
        const std::size_t windows = driver->windows().size();
        const auto [catX, catY] = driver->catCentre();
        driver->input().jumpTo(catX, catY);
        driver->input().click(1);
        driver->input().click(3);
        ASSERT_TRUE(waitUntil([&] { return driver->windows().size() > windows; })) << "the menu did not open";
        ASSERT_TRUE(waitUntil([&] { return !stretchBubbleShown(); }, 10))
            << "the press did not dismiss the stretch reminder";
        if (!bubbleShown()) break;
        // A tick slipped in; once more.
        driver->input().key("Escape");
        ASSERT_TRUE(waitUntil([&] { return driver->windows().size() <= windows; })) << "the menu did not close";
        driver->input().click(1);
    }
    const int setWater = driver->rowFromEnd("Set Water Reminder...", bothReminders).value_or(0);
    for (int row = 0; row < setWater; ++row) {
        driver->input().key("Up");
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    driver->input().key("Return");
    answer("Set Water Reminder", "45:00", slowTyping);
    expectSetting("waterInterval=2700");
    // The stretch reminder comes back at the eleventh tick after the press (a slow look at the badge
    // may see several ticks at once).
    expectNoBubbleFor(3, "entered while the old countdown stood at 0");
}

}  // namespace
}  // namespace whiskora::testing
