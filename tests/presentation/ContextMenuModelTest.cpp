#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presentation/ContextMenuModel.h"

namespace whiskora {
namespace {

std::vector<std::string> labels(const MenuModelState& state) {
    std::vector<std::string> result;
    for (const auto& item : contextMenuItems(state)) result.push_back(item.command ? item.label : "---");
    return result;
}

TEST(ContextMenuModel, LabelsAndOptionalRowsFollowTheModel) {
    const struct {
        MenuModelState state;
        std::vector<std::string> labels;
    } cases[] = {
        {{false, false, false, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
          "Set Water Reminder...", "---", "Start Pomodoro Timer", "---", "Hide", "---", "Quit"}},
        {{true, true, true, true},
         {"Hide Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...",
          "Turn Off Stretch Reminder", "---", "Set Water Reminder...", "Turn Off Water Reminder", "---",
          "Stop Pomodoro Timer", "---", "Hide", "---", "Quit"}},
        {{false, true, false, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...",
          "Turn Off Stretch Reminder", "---", "Set Water Reminder...", "---", "Start Pomodoro Timer", "---",
          "Hide", "---", "Quit"}},
        {{false, false, true, false},
         {"Show Purr Message", "Set Purr Message...", "---", "Set Stretch Reminder...", "---",
          "Set Water Reminder...", "Turn Off Water Reminder", "---", "Start Pomodoro Timer", "---", "Hide",
          "---", "Quit"}},
    };
    for (const auto& c : cases) EXPECT_EQ(labels(c.state), c.labels);
}

TEST(ContextMenuModel, EveryRowCarriesTheCommandOfItsLabel) {
    const auto items = contextMenuItems({true, true, true, true});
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
        {MenuCommand::hide, "Hide"},
        {std::nullopt, ""},
        {MenuCommand::quit, "Quit"},
    };
    EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace whiskora
