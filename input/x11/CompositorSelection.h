#pragma once

#include <memory>

#include "input/x11/DisplayConnection.h"

namespace whiskora {

// Whether a compositing manager runs on the connection's screen: someone owns _NET_WM_CM_S<screen>.
bool compositorSelectionOwned(_XDisplay* display);

// Follows the owner of that selection through selection-owner events on a display connection of
// its own: nothing runs while nothing changes.
class CompositorSelectionWatch {
public:
    // Null when the display cannot be opened or the server lacks the XFixes extension.
    static std::unique_ptr<CompositorSelectionWatch> open(const char* displayName = nullptr);

    // Readable whenever events may be waiting; call processPendingEvents() then.
    int connectionFd() const { return connection_.fd(); }
    // Handles every event that has arrived; whether a compositing manager runs now.
    bool processPendingEvents();

private:
    explicit CompositorSelectionWatch(DisplayConnection connection);

    DisplayConnection connection_;
};

}  // namespace whiskora
