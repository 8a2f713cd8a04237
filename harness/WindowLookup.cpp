/*
 * Finds windows by walking the X server's window tree, reads their properties, place and focus,
 * and sends requests to the window manager. A search takes a snapshot with allWindows() and then
 * queries one window at a time, so a window may vanish in between and then simply fails to match.
 * activate() and switchWorkspace() send their request through askWindowManager() and wait until
 * the root's properties show the change.
 */
#include "harness/WindowLookup.h"

#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "backends/x11/WindowProperties.h"
#include "backends/x11/XErrorTrap.h"
#include "harness/Waiting.h"

namespace whiskora::testing {

namespace {

// The window and every window below it, top-level windows and the window manager's frames first.
void collect(Display* display, Window window, std::vector<Window>& windows) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return;
    // Copied so that Xlib's array can be freed before the recursion. Siblings go in before their
    // descendants: a root with children A and B, where A holds C, gives A, B, C. The starting
    // window itself is not added.
    const std::vector<Window> below(children, children + count);
    if (children) XFree(children);
    windows.insert(windows.end(), below.begin(), below.end());
    for (const Window child : below) collect(display, child, windows);
}

std::vector<Window> allWindows(Display* display) {
    std::vector<Window> windows;
    // Windows come and go while the tree is walked.
    XErrorTrap trap(display);
    collect(display, DefaultRootWindow(display), windows);
    return windows;
}

std::string titleOf(Display* display, Window window) {
    XErrorTrap trap(display);
    std::string title = propertyText(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                                     XInternAtom(display, "UTF8_STRING", False));
    // _NET_WM_NAME wins; WM_NAME, read by XFetchName, is the fallback for clients that set just
    // the older property.
    if (!title.empty()) return title;
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) title = name;
    if (name) XFree(name);
    return title;
}

std::string classNameOf(Display* display, Window window) {
    XErrorTrap trap(display);
    XClassHint hint{};
    std::string name;
    if (XGetClassHint(display, window, &hint)) {
        if (hint.res_name) name = hint.res_name;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return name;
}

bool isViewable(Display* display, Window window) {
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    // IsViewable means that the window and its ancestors are mapped, so a mapped window inside an
    // unmapped frame does not count.
    return XGetWindowAttributes(display, window, &attributes) && !trap.failed() &&
           attributes.map_state == IsViewable;
}

}  // namespace

std::optional<unsigned long> propertyWord(Display* display, unsigned long window, const char* property) {
    const std::vector<unsigned long> words = propertyWords(display, window, property);
    if (words.empty()) return std::nullopt;
    return words.front();
}

std::optional<unsigned long> launchedPanel(Display* display, pid_t pid) {
    for (const Window window : allWindows(display)) {
        // The mark counts by being there, even with the value 0. An empty optional equals no
        // number, so a window without _NET_WM_PID never matches.
        if (propertyWord(display, window, launchedProperty) &&
            propertyWord(display, window, "_NET_WM_PID") == static_cast<unsigned long>(pid)) {
            return window;
        }
    }
    return std::nullopt;
}

std::optional<Area> windowArea(Display* display, unsigned long window) {
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame, so the window's
    // own origin is translated to root coordinates instead. Width and height leave out the X
    // border.
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) || trap.failed()) {
        return std::nullopt;
    }
    return Area{x, y, attributes.width, attributes.height};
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
        // With a client in a frame below the root, the first query names the frame as parent, the
        // second names the root, and the loop ends at the frame. A parent of 0 means that the root
        // itself was passed.
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    return windowArea(display, frame);
}

std::string windowTitle(Display* display, unsigned long window) { return titleOf(display, window); }

// An empty string or a pid of 0 leaves that field out of the match, so a default query finds every
// viewable window below the root.
std::vector<unsigned long> visibleWindows(Display* display, const WindowQuery& query) {
    std::vector<unsigned long> found;
    for (const Window window : allWindows(display)) {
        if (!query.name.empty() && titleOf(display, window) != query.name) continue;
        if (!query.className.empty() && classNameOf(display, window) != query.className) continue;
        if (query.pid != 0 && propertyWord(display, window, "_NET_WM_PID") != static_cast<unsigned long>(query.pid)) {
            continue;
        }
        if (isViewable(display, window)) found.push_back(window);
    }
    return found;
}

std::vector<unsigned long> propertyWords(Display* display, unsigned long window, const char* property) {
    XErrorTrap trap(display);
    return propertyItems(display, window, XInternAtom(display, property, False), AnyPropertyType);
}

std::vector<std::string> propertyAtomNames(Display* display, unsigned long window, const char* property) {
    std::vector<std::string> names;
    XErrorTrap trap(display);
    for (const unsigned long atom : propertyWords(display, window, property)) {
        char* name = XGetAtomName(display, atom);
        if (name) names.emplace_back(name);
        XFree(name);
    }
    return names;
}

std::optional<bool> asksForFocus(Display* display, unsigned long window) {
    XErrorTrap trap(display);
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints) return std::nullopt;
    std::optional<bool> asks;
    // Hints may be present without the input flag; the answer is then empty too, not false.
    if (hints->flags & InputHint) asks = hints->input != False;
    XFree(hints);
    return asks;
}

bool isOverrideRedirect(Display* display, unsigned long window) {
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && !trap.failed() && attributes.override_redirect;
}

unsigned long focusedWindow(Display* display) {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

std::optional<unsigned long> activeWindow(Display* display) {
    return propertyWord(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW");
}

void askWindowManager(Display* display, unsigned long window, const char* message, long l0, long l1, long l2,
                      long l3) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    // With these masks the event reaches clients that selected substructure redirection or
    // notification on the root, as a window manager does. The fifth data item stays zero from the
    // initialisation.
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool activate(Display* display, unsigned long window) {
    // As a pager asks: source 2.
    askWindowManager(display, window, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
    // The property and the input focus can change at different moments, so both must name the
    // window in the same check.
    return waitUntil([&] { return activeWindow(display) == window && focusedWindow(display) == window; }, 30);
}

std::optional<long> currentWorkspace(Display* display) {
    const auto word = propertyWord(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP");
    if (!word) return std::nullopt;
    return static_cast<long>(*word);
}

bool switchWorkspace(Display* display, long workspace) {
    askWindowManager(display, DefaultRootWindow(display), "_NET_CURRENT_DESKTOP", workspace, CurrentTime);
    return waitUntil([&] { return currentWorkspace(display) == workspace; }, 30);
}

void raiseWindow(Display* display, unsigned long window) {
    XRaiseWindow(display, window);
    // After this round trip the server has processed the request, but a window manager that
    // intercepts it may still raise the window later.
    XSync(display, False);
}

unsigned long rootWindow(Display* display) { return DefaultRootWindow(display); }

void focusWindow(Display* display, unsigned long window) {
    // The window must be viewable by now, or the server answers with BadMatch. RevertToParent
    // passes the focus to the parent if the window stops being viewable.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XSync(display, False);
}

}  // namespace whiskora::testing
