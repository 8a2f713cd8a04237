#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/CatSize.h"

namespace whiskora {

class PetStateMachine;

enum class MenuCommand {
    snoozeReminder,
    togglePurrMessage,
    setPurrMessage,
    setStretchReminder,
    turnOffStretchReminder,
    setWaterReminder,
    turnOffWaterReminder,
    togglePomodoro,
    togglePauseRemindersWhileAway,
    toggleQuietInFullScreen,
    catSizeSmall,
    catSizeNormal,
    catSizeLarge,
    catSizeHuge,
    showStatistics,
    toggleKeepHistory,
    clearHistory,
    hide,
    toggleStartAtLogin,
    quit,
};

// The size a Cat Size row chooses, if it is one of them.
std::optional<CatSize> catSizeChosenBy(MenuCommand command);

// One row of the cat's context menu; a row without a command is a divider, unless it holds a
// submenu's rows.
struct MenuItem {
    std::optional<MenuCommand> command;
    std::string label;
    // A row with a check mark, ticked or not; nothing for a plain row.
    std::optional<bool> checked{};
    std::vector<MenuItem> submenu{};

    bool operator==(const MenuItem&) const = default;
};

// The model values the menu's labels and optional rows follow.
struct MenuModelState {
    bool baseShowPurrMessage = false;
    bool stretchReminderOn = false;
    bool waterReminderOn = false;
    bool pomodoroActive = false;
    bool reminderShowing = false;
    bool pauseRemindersWhileAway = false;
    bool quietInFullScreen = false;
    CatSize catSize = CatSize::normal;
    // Whether the cat starts at login; nothing where the menu is not handed that switch.
    std::optional<bool> startAtLogin = std::nullopt;
    // Where the program keeps a history of the day: whether it keeps it. Nothing where it keeps
    // none, and then the menu has no history rows.
    std::optional<bool> keepHistory = std::nullopt;

    static MenuModelState of(const PetStateMachine& machine);
};

std::vector<MenuItem> contextMenuItems(const MenuModelState& state);

// The history's rows, in the cat's menu and the tray's alike: the statistics, whether the history
// is kept (ticked while it is), and clearing it.
std::vector<MenuItem> historyMenuItems(bool keepHistory);

}  // namespace whiskora
