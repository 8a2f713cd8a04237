/*
 * Builds Qt menu rows from the menu model and reads a chosen action's command back from the
 * integer stored in its data.
 */
#include "shell/view/MenuRows.h"

#include <QAction>
#include <QMenu>

namespace whiskora {

void addMenuItems(QMenu& menu, const std::vector<MenuItem>& items, QAction* before) {
    for (const MenuItem& item : items) {
        const QString label = QString::fromStdString(item.label);
        // The submenu is tested first, so a row that has one never uses a command of its own.
        if (!item.submenu.empty()) {
            auto* submenu = new QMenu(label, &menu);
            menu.insertMenu(before, submenu);
            addMenuItems(*submenu, item.submenu);
        } else if (!item.command) {
            menu.insertSeparator(before);
        } else {
            auto* action = new QAction(label, &menu);
            action->setData(static_cast<int>(*item.command));
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(*item.checked);
            }
            menu.insertAction(before, action);
        }
    }
}

std::optional<MenuCommand> commandOf(const QAction& action) {
    // Separators and submenu titles carry no data; without this check toInt() would give 0, which
    // could pass for a command.
    if (!action.data().isValid()) return std::nullopt;
    return static_cast<MenuCommand>(action.data().toInt());
}

}  // namespace whiskora
