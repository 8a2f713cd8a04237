/*
 * Paints the X root window with one colour through a one-pixel pixmap, which the server tiles over
 * the whole root and which two root properties name for other clients.
 */
#include "harness/DesktopBackground.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace whiskora::testing {

void paintDesktop(Display* display, const Rgb& colour) {
    const Window root = DefaultRootWindow(display);
    const int screen = DefaultScreen(display);
    XColor allocated{};
    // Widens 0 to 255 onto X's 0 to 65535: 255 × 257 = 65535 and 128 × 257 = 32896.
    allocated.red = static_cast<unsigned short>(colour.red * 257);
    allocated.green = static_cast<unsigned short>(colour.green * 257);
    allocated.blue = static_cast<unsigned short>(colour.blue * 257);
    XAllocColor(display, DefaultColormap(display, screen), &allocated);
    // Kept by the server after a short-lived client such as the probe has gone.
    XSetCloseDownMode(display, RetainPermanent);
    const Pixmap pixmap = XCreatePixmap(display, root, 1, 1, static_cast<unsigned>(DefaultDepth(display, screen)));
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XSetForeground(display, gc, allocated.pixel);
    XFillRectangle(display, pixmap, gc, 0, 0, 1, 1);
    XFreeGC(display, gc);
    for (const char* name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"}) {
        XChangeProperty(display, root, XInternAtom(display, name, False), XA_PIXMAP, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pixmap), 1);
    }
    XSetWindowBackgroundPixmap(display, root, pixmap);
    // Setting a background does not repaint what is already shown, hence the clear; the sync then
    // makes sure the server has handled it all on return.
    XClearWindow(display, root);
    XSync(display, False);
}

}  // namespace whiskora::testing
