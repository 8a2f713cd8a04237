/*
 * Opens a plain X11 window on a connection of its own and collects the button presses it receives.
 * The constructor sets all properties before mapping, waits for the window to become visible, and
 * only then asks for full screen if wanted. A failed connection or wait leaves its reason in
 * failure_ and ends the setup early.
 */
#include "harness/ClientWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/Waiting.h"
#include "harness/WindowLookup.h"

namespace whiskora::testing {

ClientWindow::ClientWindow(const std::string& displayName, const ClientWindowOptions& options)
    : connection_(DisplayConnection::open(displayName.c_str())) {
    Display* display = connection_.get();
    if (!display) {
        failure_ = "cannot connect to " + displayName;
        return;
    }
    const int screen = DefaultScreen(display);
    // Both test servers run at 24 bits of true colour.
    const unsigned long pixel = (static_cast<unsigned long>(options.colour.red) << 16) |
                                (static_cast<unsigned long>(options.colour.green) << 8) |
                                static_cast<unsigned long>(options.colour.blue);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), options.area.x, options.area.y,
                                              static_cast<unsigned>(options.area.width),
                                              static_cast<unsigned>(options.area.height), 0, 0, pixel);
    window_ = window;
    XStoreName(display, window, options.name.c_str());
    XClassHint classHint{const_cast<char*>(options.name.c_str()), const_cast<char*>("WhiskoraTestClient")};
    XSetClassHint(display, window, &classHint);
    XSizeHints size{};
    // Marks position and size as the user's choice, which window managers usually respect instead
    // of placing the window themselves.
    size.flags = USPosition | USSize;
    size.x = options.area.x;
    size.y = options.area.y;
    size.width = options.area.width;
    size.height = options.area.height;
    XSetWMNormalHints(display, window, &size);
    XWMHints hints{};
    hints.flags = InputHint;
    hints.input = True;
    XSetWMHints(display, window, &hints);
    // Selected before mapping, so that presses are reported from the moment the window appears.
    XSelectInput(display, window, ButtonPressMask);
    XMapWindow(display, window);
    // Sends the buffered requests and waits until the server has handled them, so the polling
    // below starts after the map request.
    XSync(display, False);
    if (!waitUntil([&] { return !visibleWindows(display, {options.name, {}, 0}).empty(); }, 60)) {
        failure_ = "the window " + options.name + " did not appear";
        return;
    }
    if (options.fullScreen) {
        constexpr long add = 1;
        constexpr long fromAnApplication = 1;
        // Once a window is mapped, its state is changed by a request to the window manager, so
        // this has to come after the wait.
        askWindowManager(display, window, "_NET_WM_STATE", add,
                         static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False)), 0,
                         fromAnApplication);
        askWindowManager(display, window, "_NET_ACTIVE_WINDOW", fromAnApplication, CurrentTime);
    }
}

std::vector<std::pair<int, int>> ClientWindow::presses() {
    Display* display = connection_.get();
    if (display) {
        // XNextEvent blocks on an empty queue, so it is called only while events are pending.
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            // Root coordinates: a press 5 pixels into a window placed at x = 100 is recorded as
            // 105.
            if (event.type == ButtonPress) presses_.emplace_back(event.xbutton.x_root, event.xbutton.y_root);
        }
    }
    // The list is not cleared, so each call returns the earlier presses too.
    return presses_;
}

}  // namespace whiskora::testing
