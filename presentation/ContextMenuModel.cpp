#include "presentation/ContextMenuModel.h"

#include "engine/PetStateMachine.h"

namespace whiskora {

MenuModelState MenuModelState::of(const PetStateMachine& machine) {
    return MenuModelState{
        .baseShowPurrMessage = machine.baseShowPurrMessage.get(),
        .stretchReminderOn = !machine.stretchInterval.get().isOff(),
        .waterReminderOn = !machine.waterInterval.get().isOff(),
        .pomodoroActive = machine.isPomodoroActive.get(),
    };
}

std::vector<MenuItem> contextMenuItems(const MenuModelState& state) {
    const MenuItem divider{std::nullopt, {}};
    std::vector<MenuItem> items;
    items.push_back({MenuCommand::togglePurrMessage,
                     state.baseShowPurrMessage ? "Hide Purr Message" : "Show Purr Message"});
    items.push_back({MenuCommand::setPurrMessage, "Set Purr Message..."});
    items.push_back(divider);
    items.push_back({MenuCommand::setStretchReminder, "Set Stretch Reminder..."});
    if (state.stretchReminderOn) items.push_back({MenuCommand::turnOffStretchReminder, "Turn Off Stretch Reminder"});
    items.push_back(divider);
    items.push_back({MenuCommand::setWaterReminder, "Set Water Reminder..."});
    if (state.waterReminderOn) items.push_back({MenuCommand::turnOffWaterReminder, "Turn Off Water Reminder"});
    items.push_back(divider);
    items.push_back({MenuCommand::togglePomodoro,
                     state.pomodoroActive ? "Stop Pomodoro Timer" : "Start Pomodoro Timer"});
    items.push_back(divider);
    items.push_back({MenuCommand::hide, "Hide"});
    items.push_back(divider);
    // As in the tray's menu: just above "Quit".
    if (state.startAtLogin) items.push_back({MenuCommand::toggleStartAtLogin, "Start at Login", *state.startAtLogin});
    items.push_back({MenuCommand::quit, "Quit"});
    return items;
}

}  // namespace whiskora
