#pragma once

#include <map>
#include <memory>

#include "input/x11/DisplayConnection.h"

union _XEvent;

namespace whiskora {

// Keeps a window that the window manager leaves alone (override-redirect) above every window the
// window manager manages, full-screen ones included, yet below the other windows that it leaves
// alone: menus, tooltips and screen locks stay over it. Window managers put a full-screen window in
// a layer above "always on top" ones; only a window outside their stacking can show beside it.
// Listens to the stacking changes of the window's siblings on a display connection of its own.
class KeepAbove {
public:
    // Null when the display cannot be opened or the window does not exist.
    static std::unique_ptr<KeepAbove> open(unsigned long window, const char* displayName);
    ~KeepAbove();
    KeepAbove(const KeepAbove&) = delete;
    KeepAbove& operator=(const KeepAbove&) = delete;

    // Readable whenever events may be waiting; call processPendingEvents() then.
    int connectionFd() const;
    // Handles every event that has arrived, and steps above a managed window that came over ours.
    void processPendingEvents();

private:
    KeepAbove(DisplayConnection connection, unsigned long window, unsigned long root);
    // True when the event may have put a managed window over ours.
    bool note(const _XEvent& event);
    void stayAbove();
    bool isOverrideRedirect(unsigned long sibling);

    DisplayConnection connection_;
    _XDisplay* display_;  // the connection's
    unsigned long window_;
    unsigned long root_;
    // Whether each sibling seen so far is left alone by the window manager.
    std::map<unsigned long, bool> overrideRedirect_;
};

}  // namespace whiskora
