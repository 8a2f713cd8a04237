#pragma once

#include "shell/app/AutostartFile.h"

namespace whiskora {

// "Start at Login", wherever the user finds it (the tray's menu or the cat's): whether the desktop
// will start the cat at login, and turning that on or off. A failure is said on standard error and
// in a message box; the setting then stays as it is.
class StartAtLogin {
public:
    bool isOn() const { return autostart_.isOn(); }
    void set(bool on) const;

private:
    AutostartFile autostart_;
};

}  // namespace whiskora
