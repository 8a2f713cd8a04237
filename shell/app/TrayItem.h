#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

#include "shell/app/AutostartFile.h"

namespace whiskora {

// The 🐱 in the system tray with its menu: "Start at Login", checked while the desktop will start
// the cat at login, and "Quit Whiskora". Without a tray the program runs on; Qt shows the icon if a
// tray appears later.
class TrayItem {
public:
    TrayItem();

private:
    void setStartAtLogin(bool on);

    AutostartFile autostart_;
    QMenu menu_;
    QAction* startAtLogin_;
    QSystemTrayIcon icon_;
};

}  // namespace whiskora
