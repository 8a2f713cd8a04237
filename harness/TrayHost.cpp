/*
 * Plays a system tray on an X display from a thread with a connection of its own. The thread maps
 * a tray window in the top right corner, takes the screen's tray selection and announces it, while
 * the constructor waits for the outcome. serve() then moves each icon that asks to dock into the
 * tray window and counts it, until the destructor sets the stop flag and joins.
 */
#include "harness/TrayHost.h"

#include <future>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "backends/x11/DisplayConnection.h"

namespace whiskora::testing {
namespace {

constexpr long requestDock = 0;
constexpr long embeddedNotify = 0;
constexpr int iconSize = 32;

void sendClientMessage(Display* display, Window to, Atom type, long mask, Window about, long l0, long l1, long l2,
                       long l3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    XSendEvent(display, to, False, mask, &event);
}

}  // namespace

TrayHost::TrayHost(const std::string& displayName) {
    std::promise<std::string> started;
    auto failure = started.get_future();
    thread_ = std::thread([this, displayName, &started] {
        const DisplayConnection connection = DisplayConnection::open(displayName.c_str());
        Display* display = connection.get();
        if (!display) {
            started.set_value("cannot connect to " + displayName);
            return;
        }
        const int screen = DefaultScreen(display);
        const Window root = RootWindow(display, screen);
        XSetWindowAttributes attributes{};
        // Keeps a window manager from framing the window or moving it out of its corner.
        attributes.override_redirect = True;
        attributes.background_pixel = (grey.red << 16) | (grey.green << 8) | grey.blue;
        const Window tray = XCreateWindow(display, root, DisplayWidth(display, screen) - size, 0, size, size, 0,
                                          CopyFromParent, InputOutput, CopyFromParent,
                                          CWOverrideRedirect | CWBackPixel, &attributes);
        const long horizontal = 0;
        XChangeProperty(display, tray, XInternAtom(display, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&horizontal), 1);
        XMapRaised(display, tray);
        const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
        const Atom selection = XInternAtom(display, selectionName.c_str(), False);
        XSetSelectionOwner(display, selection, tray, CurrentTime);
        // Setting the owner brings no reply, so the server is asked who holds the selection now.
        if (XGetSelectionOwner(display, selection) != tray) {
            started.set_value("another tray runs");
            return;
        }
        // Sent once the selection is held, so that a program waiting for a tray can look up the
        // owner and find this window.
        sendClientMessage(display, root, XInternAtom(display, "MANAGER", False), StructureNotifyMask, root,
                          CurrentTime, static_cast<long>(selection), static_cast<long>(tray), 0);
        // Makes the server work through the requests above before the constructor is let go.
        XSync(display, False);
        started.set_value({});
        serve(display, tray);
    });
    failure_ = failure.get();
}

TrayHost::~TrayHost() {
    stopping_ = true;
    thread_.join();
}

void TrayHost::serve(Display* display, unsigned long tray) {
    const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(display, "_XEMBED", False);
    while (!stopping_) {
        // Empties Xlib's own queue before the poll below: events already read from the socket
        // would not make it readable again, and would lie there until the next look.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != opcode ||
                event.xclient.data.l[1] != requestDock) {
                continue;
            }
            const auto icon = static_cast<Window>(event.xclient.data.l[2]);
            const int offset = (size - iconSize) / 2;
            XReparentWindow(display, icon, tray, offset, offset);
            XResizeWindow(display, icon, iconSize, iconSize);
            XMapRaised(display, icon);
            // With an empty event mask the server delivers the message to the client that created
            // the icon window, whatever events it selected.
            sendClientMessage(display, icon, xembed, NoEventMask, icon, CurrentTime, embeddedNotify, 0,
                              static_cast<long>(tray));
            // Comes before the count, so that whoever sees `docked_` rise finds the icon already
            // reparented and mapped.
            XSync(display, False);
            ++docked_;
        }
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        // Sleeps until the server sends something, but 50 ms at most, so that `stopping_` is
        // checked on an idle display as well.
        poll(&readable, 1, 50);
    }
}

}  // namespace whiskora::testing
