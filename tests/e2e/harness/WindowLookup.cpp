/*
 * Finds a program's windows on an X display and reads their properties, titles and places. The two
 * searches by process id first list the window tree, then question the windows one by one. The
 * windows belong to other clients and can vanish between two requests, so the requests run under
 * an XErrorTrap; Xlib's default handler would end the process on an error. A vanished window then
 * counts as no result.
 */
#include "tests/e2e/harness/WindowLookup.h"

#include <functional>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "backends/x11/WindowProperties.h"
#include "backends/x11/XErrorTrap.h"

namespace whiskora::testing {

namespace {

// The window and every window below it, top-level windows and the window manager's frames first.
void collect(Display* display, Window window, std::vector<Window>& windows) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    const std::vector<Window> below(children, children + count);
    if (children) XFree(children);
    // Children go in before their own descendants: with A and B below the root and C below A, the
    // list is A, B, C. The starting window itself is not added.
    windows.insert(windows.end(), below.begin(), below.end());
    for (const Window child : below) collect(display, child, windows);
}

// Hands a window's property, up to `longs` 32-bit units of it, to `take`; nothing when the window
// lacks it or is gone.
void readProperty(Display* display, unsigned long window, const char* property, Atom wanted, long longs,
                  const std::function<void(int format, const unsigned char* data, unsigned long items)>& take) {
    XErrorTrap trap(display);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, longs, False,
                                         wanted, &type, &format, &items, &after, &data) == Success;
    // A missing property still reads as Success, but without data, so data is checked too.
    if (read && !trap.failed() && data) take(format, data, items);
    if (data) XFree(data);
}

}  // namespace

std::optional<unsigned long> propertyWord(Display* display, unsigned long window, const char* property) {
    std::optional<unsigned long> word;
    readProperty(display, window, property, AnyPropertyType, 1, [&](int format, const unsigned char* data, unsigned long items) {
        // Xlib hands over format 32 items as longs, 8 bytes each on 64-bit Linux, hence the cast
        // to unsigned long.
        if (format == 32 && items >= 1) word = *reinterpret_cast<const unsigned long*>(data);
    });
    return word;
}

std::optional<unsigned long> launchedPanel(Display* display, pid_t pid) {
    std::vector<Window> windows;
    {
        // Windows come and go while the tree is walked.
        XErrorTrap trap(display);
        collect(display, DefaultRootWindow(display), windows);
    }
    for (const Window window : windows) {
        // The mark counts by being there, whatever its value. A window without _NET_WM_PID gives
        // an empty optional, which equals no pid.
        if (propertyWord(display, window, launchedProperty) &&
            propertyWord(display, window, "_NET_WM_PID") == static_cast<unsigned long>(pid)) {
            return window;
        }
    }
    return std::nullopt;
}

std::vector<unsigned long> shownWindowsOf(Display* display, pid_t pid) {
    std::vector<Window> windows;
    {
        XErrorTrap trap(display);
        collect(display, DefaultRootWindow(display), windows);
    }
    std::vector<unsigned long> shown;
    for (const Window window : windows) {
        if (propertyWord(display, window, "_NET_WM_PID") != static_cast<unsigned long>(pid)) continue;
        XErrorTrap trap(display);
        XWindowAttributes attributes{};
        // IsViewable needs the ancestors mapped too, so a mapped window inside an unmapped frame
        // is left out.
        if (XGetWindowAttributes(display, window, &attributes) && !trap.failed() &&
            attributes.map_state == IsViewable) {
            shown.push_back(window);
        }
    }
    return shown;
}

std::optional<Area> windowArea(Display* display, unsigned long window) {
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The x and y in attributes count from the parent, which may be a frame, so the origin is
    // translated to the root: (4, 24) in a borderless frame at (100, 50) gives (104, 74).
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) || trap.failed()) {
        return std::nullopt;
    }
    return Area{x, y, attributes.width, attributes.height};
}

std::string windowTitle(Display* display, unsigned long window) {
    std::string title;
    // 1024 units of 32 bits hold 4096 bytes; a longer title is cut there.
    readProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 1024,
                 [&](int format, const unsigned char* data, unsigned long items) {
                     if (format == 8) title.assign(reinterpret_cast<const char*>(data), items);
                 });
    return title;
}

std::optional<Area> framedArea(Display* display, unsigned long window) {
    XErrorTrap trap(display);
    // The frame is the window's ancestor just below the root; without a frame, the window itself.
    Window frame = window;
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, frame, &root, &parent, &children, &count) || trap.failed()) return std::nullopt;
        if (children) XFree(children);
        // For a window W in frame F, the first pass finds parent F and climbs, the second finds
        // the root and stops at F. The parent is 0 when the window asked about is the root itself.
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    return windowArea(display, frame);
}

}  // namespace whiskora::testing
