/*
 * Tells whether a compositing manager runs by looking up the owner of a per-screen selection, and
 * follows changes of that owner. The watch has XFixes send owner events to its own connection;
 * their content is ignored, and each batch leads to a new lookup.
 */
#include "input/x11/CompositorSelection.h"

#include <string>
#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace whiskora {

namespace {

// False makes the server create the atom if it does not exist yet, so the selection can be watched
// before a manager has ever run.
Atom compositorSelection(Display* display) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

}  // namespace

bool compositorSelectionOwned(Display* display) {
    return XGetSelectionOwner(display, compositorSelection(display)) != None;
}

std::unique_ptr<CompositorSelectionWatch> CompositorSelectionWatch::open(const char* displayName) {
    DisplayConnection connection = DisplayConnection::open(displayName);
    int eventBase = 0;
    int errorBase = 0;
    if (!connection || !XFixesQueryExtension(connection.get(), &eventBase, &errorBase)) return nullptr;
    return std::unique_ptr<CompositorSelectionWatch>(new CompositorSelectionWatch(std::move(connection)));
}

CompositorSelectionWatch::CompositorSelectionWatch(DisplayConnection connection) : connection_(std::move(connection)) {
    Display* display = connection_.get();
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), compositorSelection(display),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    // Xlib buffers requests, so without the flush this one could stay unsent while the caller
    // waits on the descriptor.
    XFlush(display);
}

bool CompositorSelectionWatch::processPendingEvents() {
    Display* display = connection_.get();
    // Only selection-owner events are selected on this connection: any of them means "look again".
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
    }
    // Asked once after the queue is drained, so several changes in a row give one answer.
    return compositorSelectionOwned(display);
}

}  // namespace whiskora
