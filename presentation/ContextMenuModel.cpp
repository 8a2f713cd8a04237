/*
 * Turns a snapshot of the pet's state into the rows of its context menu, and turns a chosen size
 * command back into a size. The snapshot is copied out of the machine first, so building the rows
 * needs no machine and depends on the passed state alone. One table of sizes feeds both the
 * submenu and the reverse lookup, which keeps the two in step.
 */
#include "presentation/ContextMenuModel.h"

#include <utility>

#include "engine/PetStateMachine.h"

namespace whiskora {

// Leaves startAtLogin and keepHistory at their empty defaults, since neither is read from the
// machine; until a caller fills them in, the menu has no login or history rows.
MenuModelState MenuModelState::of(const PetStateMachine& machine) {
    return MenuModelState{
        .baseShowPurrMessage = machine.baseShowPurrMessage.get(),
        .stretchReminderOn = !machine.stretchInterval.get().isOff(),
        .waterReminderOn = !machine.waterInterval.get().isOff(),
        .pomodoroActive = machine.isPomodoroActive.get(),
        .reminderShowing = machine.isInReminderState(),
        .pauseRemindersWhileAway = machine.pauseRemindersWhileAway.get(),
        .quietInFullScreen = machine.quietInFullScreen.get(),
        .catSize = machine.catSize.get(),
    };
}

namespace {

struct SizeRow {
    CatSize size;
    MenuCommand command;
    const char* label;
};

// The order here is the order of the submenu's rows.
constexpr SizeRow sizeRows[] = {
    {CatSize::small, MenuCommand::catSizeSmall, "Small"},
    {CatSize::normal, MenuCommand::catSizeNormal, "Normal"},
    {CatSize::large, MenuCommand::catSizeLarge, "Large"},
    {CatSize::huge, MenuCommand::catSizeHuge, "Huge"},
};

}  // namespace

std::optional<CatSize> catSizeChosenBy(MenuCommand command) {
    for (const SizeRow& row : sizeRows) {
        if (row.command == command) return row.size;
    }
    // Reached for every command that is not in the size table, such as quit.
    return std::nullopt;
}

// Builds the rows from top to bottom. Each optional block adds its own divider along with its
// rows, so leaving a block out never puts two dividers side by side.
std::vector<MenuItem> contextMenuItems(const MenuModelState& state) {
    const MenuItem divider{std::nullopt, {}};
    std::vector<MenuItem> items;
    if (state.reminderShowing) {
        items.push_back({MenuCommand::snoozeReminder, "Snooze 5 Minutes"});
        items.push_back(divider);
    }
    // The label names what a click will do, not the present state.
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
    items.push_back({MenuCommand::togglePauseRemindersWhileAway, "Pause Reminders While Away", state.pauseRemindersWhileAway});
    items.push_back({MenuCommand::toggleQuietInFullScreen, "Quiet in Full Screen", state.quietInFullScreen});
    // The parent row has no command of its own; its label and submenu are what tell it from a
    // divider.
    MenuItem sizes{std::nullopt, "Cat Size"};
    // Ticks the row that matches the current size: with CatSize::large, only the third of the four
    // is ticked.
    for (const SizeRow& row : sizeRows) sizes.submenu.push_back({row.command, row.label, row.size == state.catSize});
    items.push_back(std::move(sizes));
    items.push_back(divider);
    // Tests whether there is a value, not what it is: a keepHistory holding false still gives the
    // rows, with "Keep History" unticked.
    if (state.keepHistory) {
        for (MenuItem& row : historyMenuItems(*state.keepHistory)) items.push_back(std::move(row));
        items.push_back(divider);
    }
    items.push_back({MenuCommand::hide, "Hide"});
    items.push_back(divider);
    // As in the tray's menu: just above "Quit".
    if (state.startAtLogin) items.push_back({MenuCommand::toggleStartAtLogin, "Start at Login", *state.startAtLogin});
    items.push_back({MenuCommand::quit, "Quit"});
    return items;
}

std::vector<MenuItem> historyMenuItems(bool keepHistory) {
    return {
        {MenuCommand::showStatistics, "Statistics…"},
        {MenuCommand::toggleKeepHistory, "Keep History", keepHistory},
        {MenuCommand::clearHistory, "Clear History…"},
    };
}

}  // namespace whiskora
