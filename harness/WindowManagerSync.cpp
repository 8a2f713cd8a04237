#include "harness/WindowManagerSync.h"

#include <poll.h>

#include <X11/Xlib.h>

namespace whiskora::testing {

// The window manager reads its requests in order: once it has answered this one, it has also
// handled every event that reached it before (a click on a frame, a focus request).
bool syncWithWindowManager(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Window window = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, window, PropertyChangeMask);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
    XFlush(display);
    bool answered = false;
    for (int waited = 0; !answered && waited < 600;) {
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == PropertyNotify && event.xproperty.atom == extents;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (!answered && poll(&fd, 1, 100) == 0) ++waited;
    }
    XDestroyWindow(display, window);
    XFlush(display);
    return answered;
}

}  // namespace whiskora::testing
