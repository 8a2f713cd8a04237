#pragma once

#include <optional>
#include <vector>

#include "presentation/ContextMenuModel.h"

class QAction;
class QMenu;

namespace whiskora {

// Puts the rows into `menu` before `before` (at the end if none), each action carrying its
// command; a submenu's actions are the menu's own.
void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items, QAction* before = nullptr);

// The command an action of those rows carries; nothing for any other action.
std::optional<MenuCommand> commandOf(const QAction& action);

}  // namespace whiskora
