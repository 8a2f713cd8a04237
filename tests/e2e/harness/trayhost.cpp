// A minimal system tray for the end-to-end tests: owns _NET_SYSTEM_TRAY_S<screen>, announces itself,
// and embeds every icon that asks to dock into a 40 × 40 square at the screen's top-right corner.
// Prints "docked" once per icon; runs until killed.
#include <cstdio>

#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/x11/DisplayConnection.h"

namespace {

constexpr long kRequestDock = 0;
// The XEMBED message that tells an icon it now sits in an embedder; 0 like the dock opcode, but in
// another protocol.
constexpr long kEmbeddedNotify = 0;
constexpr int kTraySize = 40;
constexpr int kIconSize = 32;

// The mask picks the receivers: with NoEventMask the event goes to the client that created `to`,
// otherwise to the clients that selected such events on it. The event is only queued here, so the
// callers flush.
void sendClientMessage(Display* display, Window to, Atom type, long mask, long a, long b, long c, long d,
                       long e, Window about) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = about;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = d;
    event.xclient.data.l[4] = e;
    XSendEvent(display, to, False, mask, &event);
}

}  // namespace

int main() {
    const whiskora::DisplayConnection connection = whiskora::DisplayConnection::open();
    Display* display = connection.get();
    if (!display) {
        std::fprintf(stderr, "trayhost: cannot open display\n");
        return 3;
    }
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);

    XSetWindowAttributes attributes{};
    // Keeps the window manager from framing or moving the tray, so it stays in its corner: at x =
    // 1240 on a screen 1280 pixels wide.
    attributes.override_redirect = True;
    attributes.background_pixel = 0x808080;
    const Window tray = XCreateWindow(display, root, DisplayWidth(display, screen) - kTraySize, 0, kTraySize,
                                      kTraySize, 0, CopyFromParent, InputOutput, CopyFromParent,
                                      CWOverrideRedirect | CWBackPixel, &attributes);
    // A long, although the property's items have 32 bits, because Xlib reads format 32 data as
    // longs.
    const long horizontal = 0;
    XChangeProperty(display, tray, XInternAtom(display, "_NET_SYSTEM_TRAY_ORIENTATION", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&horizontal), 1);
    XMapRaised(display, tray);

    const std::string selectionName = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    const Atom selection = XInternAtom(display, selectionName.c_str(), False);
    XSetSelectionOwner(display, selection, tray, CurrentTime);
    // XSetSelectionOwner gives no reply, so the owner is read back before the tray is announced.
    if (XGetSelectionOwner(display, selection) != tray) {
        std::fprintf(stderr, "trayhost: another tray runs\n");
        return 1;
    }
    // Tells icons that were waiting for a tray. It comes after the selection is held, because they
    // look up its owner to find the window to ask.
    sendClientMessage(display, root, XInternAtom(display, "MANAGER", False), StructureNotifyMask, CurrentTime,
                      static_cast<long>(selection), static_cast<long>(tray), 0, 0, root);
    XFlush(display);

    const Atom opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
    const Atom xembed = XInternAtom(display, "_XEMBED", False);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != ClientMessage || event.xclient.message_type != opcode) continue;
        if (event.xclient.data.l[1] != kRequestDock) continue;
        const auto icon = static_cast<Window>(event.xclient.data.l[2]);
        // (40 - 32) / 2 leaves a margin of 4 pixels on each side.
        const int offset = (kTraySize - kIconSize) / 2;
        // Reparented before it is mapped, so that the icon shows up inside the tray and not on the
        // desktop.
        XReparentWindow(display, icon, tray, offset, offset);
        XResizeWindow(display, icon, kIconSize, kIconSize);
        XMapRaised(display, icon);
        sendClientMessage(display, icon, xembed, NoEventMask, CurrentTime, kEmbeddedNotify, 0,
                          static_cast<long>(tray), 0, icon);
        XFlush(display);
        std::printf("docked\n");
        // Into a pipe or a file stdout is fully buffered, so without this the line would not reach
        // a waiting reader.
        std::fflush(stdout);
    }
}
