#pragma once

#include <QMenu>
#include <QSystemTrayIcon>

namespace whiskora {

// The 🐱 in the system tray with its one-entry menu, "Quit Whiskora". Without a tray the program
// runs on; Qt shows the icon if a tray appears later.
class TrayItem {
public:
    TrayItem();

private:
    QMenu menu_;
    QSystemTrayIcon icon_;
};

}  // namespace whiskora
