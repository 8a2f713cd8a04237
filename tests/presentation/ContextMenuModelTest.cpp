/*
 * Checks the rows of the context menu that are built from a plain state value: their order,
 * labels, commands, ticks and submenu. Each test fills a MenuModelState, passes it to
 * contextMenuItems and compares the returned list, either by label alone or as whole items. Rows
 * that depend on the state come and go together with their dividers, so several tests look at the
 * row count or at the neighbours of a row. The history rows are also compared with the separate
 * list made for the tray.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "presentation/ContextMenuModel.h"

namespace whiskora {
namespace {

// A divider is a row with neither a command nor a submenu, and it is written as "---" here. "Cat
// Size" has no command either, so the submenu has to be tested too or it would read as a divider.
std::vector<std::string> labels(const MenuModelState& state) {
    std::vector<std::string> result;
    for (const auto& item : contextMenuItems(state)) result.push_back(item.command || !item.submenu.empty() ? item.label : "---");
    return result;
}

TEST(ContextMenuModel, LabelsAndOptionalRowsFollowTheModel) {
    // The four flags are given by position, so a new field in front of them would shift every row.
    // The last two cases switch on one reminder each, which shows that either "Turn Off" row
    // appears without the other.
    const struct {
        MenuModelState state;
        std::vector<std::string> labels;
    } cases[] = {
        {{false, false, false, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
          "Set Water Reminder...", "---", "Start Pomodoro Timer", "---", "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---", "Hide", "---", "Quit"}},
        {{true, true, true, true},
         {"Hide Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...",
          "Turn Off Stretch Reminder", "---", "Set Water Reminder...", "Turn Off Water Reminder", "---",
          "Stop Pomodoro Timer", "---", "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---", "Hide", "---", "Quit"}},
        {{false, true, false, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...",
          "Turn Off Stretch Reminder", "---", "Set Water Reminder...", "---", "Start Pomodoro Timer", "---",
          "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---", "Hide", "---", "Quit"}},
        {{false, false, true, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
          "Set Water Reminder...", "Turn Off Water Reminder", "---", "Start Pomodoro Timer", "---",
          "Pause Reminders While Away", "Quiet in Full Screen", "Cat Size", "---", "Hide", "---", "Quit"}},
    };
    // Comparing whole lists makes a missing row, an extra divider or a changed order fail, not
    // just a wrong label.
    for (const auto& c : cases) EXPECT_EQ(labels(c.state), c.labels);
}

// Without a tray the menu carries "Start at Login", checked while it is on, just above "Quit";
// with a tray the menu stays as it is.
TEST(ContextMenuModel, CarriesStartAtLoginOnlyWhereNoTrayDoes) {
    // Needs a list of at least three items, since it steps back from the end without a check.
    const auto tail = [](const std::vector<MenuItem>& items) {
        return std::vector<MenuItem>(items.end() - 3, items.end());
    };
    const MenuItem divider{std::nullopt, ""};
    const MenuItem quit{MenuCommand::quit, "Quit"};
    // An empty startAtLogin means the row is left out, while false means it is there without a
    // tick. Keeping the two apart is why the field is an optional and not a plain bool.
    const struct {
        std::optional<bool> startAtLogin;
        std::vector<MenuItem> tail;
    } cases[] = {
        {std::nullopt, {{MenuCommand::hide, "Hide"}, divider, quit}},
        {false, {divider, {MenuCommand::toggleStartAtLogin, "Start at Login", false}, quit}},
        {true, {divider, {MenuCommand::toggleStartAtLogin, "Start at Login", true}, quit}},
    };
    for (const auto& c : cases) {
        // With all four flags on, each optional reminder row is present, which gives the 18 rows
        // counted below.
        MenuModelState state{true, true, true, true};
        state.startAtLogin = c.startAtLogin;
        const auto items = contextMenuItems(state);
        EXPECT_EQ(tail(items), c.tail);
        // The new row slips in between the existing divider and "Quit", so it adds one item and no
        // divider of its own: 18 becomes 19.
        EXPECT_EQ(items.size(), c.startAtLogin ? 19u : 18u);
    }
}

// Where the program keeps a history, its three rows stand together before "Hide", "Keep History"
// ticked while it is kept; where it keeps none, the menu is as it was.
TEST(ContextMenuModel, CarriesTheHistoryRowsOnlyWhereAHistoryIsKept) {
    const MenuItem divider{std::nullopt, ""};
    // Finds "Hide" by comparing the whole item and takes the five rows ahead of it: a divider, the
    // three history rows and another divider. At least five rows must stand before "Hide" for the
    // step back to stay inside the list.
    const auto rowsBeforeHide = [](const std::vector<MenuItem>& items) {
        const auto hide = std::find(items.begin(), items.end(), MenuItem{MenuCommand::hide, "Hide"});
        return std::vector<MenuItem>(hide - 5, hide);
    };
    const struct {
        std::optional<bool> keepHistory;
        std::vector<MenuItem> beforeHide;
    } cases[] = {
        {true,
         {divider, {MenuCommand::showStatistics, "Statistics…"}, {MenuCommand::toggleKeepHistory, "Keep History", true},
          {MenuCommand::clearHistory, "Clear History…"}, divider}},
        {false,
         {divider, {MenuCommand::showStatistics, "Statistics…"}, {MenuCommand::toggleKeepHistory, "Keep History", false},
          {MenuCommand::clearHistory, "Clear History…"}, divider}},
    };
    for (const auto& c : cases) {
        MenuModelState state;
        state.keepHistory = c.keepHistory;
        const auto items = contextMenuItems(state);
        EXPECT_EQ(rowsBeforeHide(items), c.beforeHide);
        // Dropping the first and last entries removes the two dividers, which leaves just the
        // three history rows to compare with the tray's list.
        EXPECT_EQ(historyMenuItems(*c.keepHistory), std::vector<MenuItem>(c.beforeHide.begin() + 1, c.beforeHide.end() - 1))
            << "the tray's rows are the same";
        state.keepHistory = std::nullopt;
        // Without a history four items go: the three rows and one divider. The other divider
        // stays, because it separates "Hide" from the rows above in either case.
        EXPECT_EQ(contextMenuItems(state).size(), items.size() - 4);
    }
    // Dividers and "Cat Size" have an empty command, which compares unequal to any real one, so
    // they pass these checks without a special case.
    for (const MenuItem& item : contextMenuItems({})) {
        EXPECT_NE(item.command, MenuCommand::showStatistics);
        EXPECT_NE(item.command, MenuCommand::toggleKeepHistory);
        EXPECT_NE(item.command, MenuCommand::clearHistory);
    }
}

TEST(ContextMenuModel, EveryRowCarriesTheCommandOfItsLabel) {
    const auto items = contextMenuItems({true, true, true, true});
    // Whole items are compared, so a row must match in command, label, tick and submenu at once.
    // The state names no cat size, and the tick on "Normal" shows which one is the default.
    const std::vector<MenuItem> expected = {
        {MenuCommand::togglePurrMessage, "Hide Purr Message"},
        {MenuCommand::setPurrMessage, "Set Purr Message..."},
        {std::nullopt, ""},
        {MenuCommand::setStretchReminder, "Set Stretch Reminder..."},
        {MenuCommand::turnOffStretchReminder, "Turn Off Stretch Reminder"},
        {std::nullopt, ""},
        {MenuCommand::setWaterReminder, "Set Water Reminder..."},
        {MenuCommand::turnOffWaterReminder, "Turn Off Water Reminder"},
        {std::nullopt, ""},
        {MenuCommand::togglePomodoro, "Stop Pomodoro Timer"},
        {std::nullopt, ""},
        {MenuCommand::togglePauseRemindersWhileAway, "Pause Reminders While Away", false},
        {MenuCommand::toggleQuietInFullScreen, "Quiet in Full Screen", false},
        {std::nullopt, "Cat Size", std::nullopt,
         {{MenuCommand::catSizeSmall, "Small", false},
          {MenuCommand::catSizeNormal, "Normal", true},
          {MenuCommand::catSizeLarge, "Large", false},
          {MenuCommand::catSizeHuge, "Huge", false}}},
        {std::nullopt, ""},
        {MenuCommand::hide, "Hide"},
        {std::nullopt, ""},
        {MenuCommand::quit, "Quit"},
    };
    EXPECT_EQ(items, expected);
}

TEST(ContextMenuModel, SnoozeLeadsTheMenuWhileAReminderShows) {
    MenuModelState state;
    state.reminderShowing = true;
    const auto items = contextMenuItems(state);
    // Stops the test before the list is indexed, should the menu be too short.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0], (MenuItem{MenuCommand::snoozeReminder, "Snooze 5 Minutes"}));
    // An item without a command here is the divider that sets the snooze row apart; the usual menu
    // starts right after it.
    EXPECT_FALSE(items[1].command);
    EXPECT_EQ(items[2].label, "Show Purr Message");
}

TEST(ContextMenuModel, ChecksFollowTheChoicesAndTheSizeRowsChooseTheirSize) {
    MenuModelState state;
    state.pauseRemindersWhileAway = true;
    state.quietInFullScreen = true;
    state.catSize = CatSize::large;
    // Ticked labels are gathered in menu order, with submenu rows where their parent stands. One
    // list therefore proves both that the chosen rows are ticked and that no other row is.
    std::vector<std::string> ticked;
    for (const auto& item : contextMenuItems(state)) {
        if (item.checked.value_or(false)) ticked.push_back(item.label);
        for (const auto& row : item.submenu) {
            if (row.checked.value_or(false)) ticked.push_back(row.label);
            // Ties each size row to its size: the name must equal the label with a small first
            // letter, as "Large" gives "large". Both optionals are read without a check, so a
            // submenu row needs a command, and that command must choose a size. The letter
            // arithmetic needs a label that starts with a capital from A to Z.
            EXPECT_EQ(catSizeName(*catSizeChosenBy(*row.command)), [&] {
                std::string lower = row.label;
                lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
                return lower;
            }());
        }
    }
    EXPECT_EQ(ticked, (std::vector<std::string>{"Pause Reminders While Away", "Quiet in Full Screen", "Large"}));
    // A command that chooses no size gives an empty result, not some default size.
    EXPECT_FALSE(catSizeChosenBy(MenuCommand::hide));
}

}  // namespace
}  // namespace whiskora
