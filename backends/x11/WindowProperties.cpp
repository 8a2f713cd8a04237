#include "backends/x11/WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace whiskora {

namespace {

void setCardinal(Display* display, Window window, const char* property, unsigned long value) {
    XChangeProperty(display, window, XInternAtom(display, property, False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(display);
}

}  // namespace

void askForNoShadow(Display* display, unsigned long window) { setCardinal(display, window, "_COMPTON_SHADOW", 0); }

void markLaunched(Display* display, unsigned long window) { setCardinal(display, window, launchedProperty, 1); }

}  // namespace whiskora
