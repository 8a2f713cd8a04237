#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/app/StartAtLogin.h"

namespace whiskora {

// The 🐱 in the system tray with its menu: "Start at Login", checked while the desktop will start
// the cat at login, and "Quit Whiskora". Without a tray the program runs on; Qt shows the icon if a
// tray appears later.
class TrayItem {
public:
    explicit TrayItem(const StartAtLogin& startAtLogin);

private:
    const StartAtLogin& startAtLogin_;
    QMenu menu_;
    QAction* startAtLoginItem_;
    QSystemTrayIcon icon_;
};

}  // namespace whiskora
