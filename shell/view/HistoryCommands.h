#pragma once

#include "presentation/ContextMenuModel.h"
#include "shell/view/MenuActions.h"

namespace whiskora {

class MainLoop;

// Carries out a history row of the cat's menu or the tray's; "Clear History…" only once the user
// has said yes to the question. Any other command does nothing.
void performHistoryCommand(MenuCommand command, const HistoryActions& actions, MainLoop& loop);

// Asks, in front of everything and holding the program's timers as a prompt does, whether to delete
// the whole history; true only on a yes.
bool askToClearHistory(MainLoop& loop);

}  // namespace whiskora
