/*
 * Tells whether the selection a compositing manager holds has an owner, and follows changes of
 * that owner. The watch registers with the watch connection and selects the XFixes events; take()
 * only marks that something happened, and endOfRun() then calls the handler once for the whole
 * run. The handler gets no state, so it has to ask for the owner itself.
 */
#include "backends/x11/CompositorSelection.h"

#include <string>
#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace whiskora {

namespace {

// The name carries the screen number: on screen 1 it is _NET_WM_CM_S1.
Atom compositorSelection(Display* display) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    return XInternAtom(display, name.c_str(), False);
}

}  // namespace

bool compositorSelectionOwned(Display* display) {
    return XGetSelectionOwner(display, compositorSelection(display)) != None;
}

std::unique_ptr<CompositorSelectionWatch> CompositorSelectionWatch::open(WatchConnection& connection,
                                                                         std::function<void()> changed) {
    int eventBase = 0;
    int errorBase = 0;
    // The server assigns the extension's event numbers, so the base found here is kept for take()
    // to compare with.
    if (!XFixesQueryExtension(connection.display(), &eventBase, &errorBase)) return nullptr;
    return std::unique_ptr<CompositorSelectionWatch>(
        new CompositorSelectionWatch(connection, eventBase, std::move(changed)));
}

CompositorSelectionWatch::CompositorSelectionWatch(WatchConnection& connection, int eventBase,
                                                   std::function<void()> changed)
    : connection_(connection), eventBase_(eventBase), changed_(std::move(changed)) {
    connection_.add(*this);
    Display* display = connection_.display();
    // Besides a new owner, an owner's window destroyed or its connection closed also ends the
    // ownership, as when a compositor crashes.
    XFixesSelectSelectionInput(display, DefaultRootWindow(display), compositorSelection(display),
                               XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    // Without the flush the request could stay in Xlib's output buffer, and no events would come.
    XFlush(display);
}

CompositorSelectionWatch::~CompositorSelectionWatch() { connection_.remove(*this); }

void CompositorSelectionWatch::take(const XEvent& event) {
    // Only the compositor's selection is selected: any selection event means "look again".
    if (event.type == eventBase_ + XFixesSelectionNotify) lookAgain_ = true;
}

void CompositorSelectionWatch::endOfRun() {
    // The mark is cleared before the call, so an event taken while the handler runs sets it again
    // and is not lost.
    if (std::exchange(lookAgain_, false) && changed_) changed_();
}

}  // namespace whiskora
