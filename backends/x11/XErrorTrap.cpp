#include "backends/x11/XErrorTrap.h"

namespace whiskora {

namespace {

XErrorTrap* innermost = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), outer_(innermost), outerHandler_(XSetErrorHandler(&XErrorTrap::note)) {
    innermost = this;
}

XErrorTrap::~XErrorTrap() {
    // Errors of our requests still on their way must land here, not in the handler we restore.
    XSync(display_, False);
    XSetErrorHandler(outerHandler_);
    innermost = outer_;
}

bool XErrorTrap::failed() {
    XSync(display_, False);
    return failed_;
}

int XErrorTrap::note(Display* display, XErrorEvent* error) {
    XErrorTrap* outermost = innermost;
    for (XErrorTrap* trap = innermost; trap; trap = trap->outer_) {
        if (trap->display_ == display) {
            trap->failed_ = true;
            return 0;
        }
        outermost = trap;
    }
    return outermost && outermost->outerHandler_ ? outermost->outerHandler_(display, error) : 0;
}

}  // namespace whiskora
