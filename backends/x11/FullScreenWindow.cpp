#include "backends/x11/FullScreenWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "backends/x11/XErrorTrap.h"

namespace whiskora {

namespace {

// The property's items as 32-bit values (longs to Xlib); empty when it is missing or of another kind.
template <class F>
void forEachItem(Display* display, Window window, Atom property, Atom type, F&& each) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // At most 64 items: a window's states, or the one active window.
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actualType, &format, &count, &after,
                           &data) != Success) {
        return;
    }
    if (data && actualType == type && format == 32) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i) each(items[i]);
    }
    if (data) XFree(data);
}

}  // namespace

std::optional<WindowRectangle> activeFullScreenWindow(Display* display) {
    if (!display) return std::nullopt;
    XErrorTrap trap(display);
    const Window root = DefaultRootWindow(display);
    Window active = None;
    forEachItem(display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW,
                [&](unsigned long window) { active = window; });
    if (active == None) return std::nullopt;
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    bool isFullScreen = false;
    forEachItem(display, active, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM,
                [&](unsigned long state) { isFullScreen = isFullScreen || state == fullScreen; });
    if (!isFullScreen) return std::nullopt;
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0;
    int y = 0;
    if (!XGetWindowAttributes(display, active, &attributes) ||
        !XTranslateCoordinates(display, active, root, 0, 0, &x, &y, &child) || trap.failed()) {
        return std::nullopt;
    }
    return WindowRectangle{x, y, attributes.width, attributes.height};
}

}  // namespace whiskora
