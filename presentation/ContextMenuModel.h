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
    toggleStartAtLogin,
    quit,
};

// One row of the cat's context menu; a row without a command is a divider. A row with a check
// state shows a check box.
struct MenuItem {
    std::optional<MenuCommand> command;
    std::string label;
    std::optional<bool> checked = std::nullopt;

    bool operator==(const MenuItem&) const = default;
};

// The model values the menu's labels and optional rows follow.
struct MenuModelState {
    bool baseShowPurrMessage = false;
    bool stretchReminderOn = false;
    bool waterReminderOn = false;
    bool pomodoroActive = false;
    // Where no tray carries "Start at Login", the menu does: whether the cat starts at login.
    // Nothing where a tray carries it.
    std::optional<bool> startAtLogin = std::nullopt;

    static MenuModelState of(const PetStateMachine& machine);
};

std::vector<MenuItem> contextMenuItems(const MenuModelState& state);

}  // namespace whiskora
