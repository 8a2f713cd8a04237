#pragma once

#include <optional>

#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/app/StartAtLogin.h"
#include "shell/view/MenuActions.h"

namespace whiskora {

class MainLoop;

// The 🐱 in the system tray with its menu: "Start at Login", checked while the desktop will start
// the cat at login, and "Quit Whiskora"; above them the history's rows where the program keeps one.
// Without a tray the program runs on; Qt shows the icon if a tray appears later.
class TrayItem {
public:
    explicit TrayItem(const StartAtLogin& startAtLogin);

    // The history's rows, as the cat's menu has them; the loop is held while clearing is asked.
    void carryHistory(HistoryActions history, MainLoop& loop);

private:
    const StartAtLogin& startAtLogin_;
    std::optional<HistoryActions> history_;
    QMenu menu_;
    QAction* startAtLoginItem_;
    QSystemTrayIcon icon_;
};

}  // namespace whiskora
