#pragma once

#include <X11/Xlib.h>

namespace whiskora {

// While it lives, X errors on one connection are noted here instead of reaching Xlib's default
// handler, which ends the program; errors on other connections go on to the handler that was in
// place before. A window or device of another client may vanish between two of our requests.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Waits for the server's answer to every request made so far; true if any of them failed.
    bool failed();

private:
    static int note(Display* display, XErrorEvent* error);

    Display* display_;
    bool failed_ = false;
    XErrorTrap* outer_;
    XErrorHandler outerHandler_;
};

}  // namespace whiskora
