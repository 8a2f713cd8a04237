#pragma once

#include <optional>
#include <string>
#include <vector>

namespace whiskora {

class PetStateMachine;

enum class MenuCommand {
    togglePurrMessage,
    setPurrMessage,
    setStretchReminder,
    turnOffStretchReminder,
    setWaterReminder,
    turnOffWaterReminder,
    togglePomodoro,
    hide,
    quit,
};

// One row of the cat's context menu; a row without a command is a divider.
struct MenuItem {
    std::optional<MenuCommand> command;
    std::string label;

    bool operator==(const MenuItem&) const = default;
};

// The model values the menu's labels and optional rows follow.
struct MenuModelState {
    bool baseShowPurrMessage = false;
    bool stretchReminderOn = false;
    bool waterReminderOn = false;
    bool pomodoroActive = false;

    static MenuModelState of(const PetStateMachine& machine);
};

std::vector<MenuItem> contextMenuItems(const MenuModelState& state);

}  // namespace whiskora
