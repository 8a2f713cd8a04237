/*
 * Finds the active window through the root's property, checks its state list, then reads its size
 * and its place on the root. One error trap spans all the requests, since the window can vanish
 * between any two of them.
 */
#include "backends/x11/FullScreenWindow.h"

#include <algorithm>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "backends/x11/WindowProperties.h"
#include "backends/x11/XErrorTrap.h"

namespace whiskora {

std::optional<WindowRectangle> activeFullScreenWindow(Display* display) {
    if (!display) return std::nullopt;
    XErrorTrap trap(display);
    const Window root = DefaultRootWindow(display);
    const std::vector<unsigned long> activeItems =
        propertyItems(display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW);
    // A missing property gives an empty list, which counts as no active window, just as None does.
    const Window active = activeItems.empty() ? None : activeItems.back();
    if (active == None) return std::nullopt;
    const std::vector<unsigned long> states =
        propertyItems(display, active, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM);
    if (std::find(states.begin(), states.end(), XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)) ==
        states.end()) {
        return std::nullopt;
    }
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0;
    int y = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner (0, 0) is translated to root coordinates instead. The trap
    // is asked last, to cover every request before it.
    if (!XGetWindowAttributes(display, active, &attributes) ||
        !XTranslateCoordinates(display, active, root, 0, 0, &x, &y, &child) || trap.failed()) {
        return std::nullopt;
    }
    return WindowRectangle{x, y, attributes.width, attributes.height};
}

}  // namespace whiskora
