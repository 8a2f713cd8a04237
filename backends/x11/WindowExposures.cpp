#include "backends/x11/WindowExposures.h"

#include <utility>

#include <X11/Xlib.h>

#include "backends/x11/XErrorTrap.h"

namespace whiskora {

std::unique_ptr<WindowExposures> WindowExposures::take(WatchConnection& connection, Display* owner,
                                                       unsigned long window, Handler handler) {
    XWindowAttributes attributes;
    {
        XErrorTrap trap(owner);
        if (!XGetWindowAttributes(owner, window, &attributes) || trap.failed()) return nullptr;
    }
    return std::unique_ptr<WindowExposures>(
        new WindowExposures(connection, owner, window, attributes.your_event_mask, std::move(handler)));
}

WindowExposures::WindowExposures(WatchConnection& connection, Display* owner, unsigned long window, long ownerMask,
                                 Handler handler)
    : connection_(connection), owner_(owner), window_(window), ownerMask_(ownerMask), handler_(std::move(handler)) {
    connection_.add(*this);
    // Ours in place first, so that no exposure falls between the two.
    XSelectInput(connection_.display(), window_, ExposureMask);
    XSync(connection_.display(), False);
    XSelectInput(owner_, window_, ownerMask_ & ~ExposureMask);
    XFlush(owner_);
}

WindowExposures::~WindowExposures() {
    connection_.remove(*this);
    // The window may be gone already; then there is nothing to give back.
    for (Display* display : {connection_.display(), owner_}) {
        XErrorTrap trap(display);
        XSelectInput(display, window_, display == owner_ ? ownerMask_ : NoEventMask);
        trap.failed();
    }
}

void WindowExposures::take(const XEvent& event) {
    if (event.type != Expose || event.xexpose.window != window_) return;
    const XExposeEvent& expose = event.xexpose;
    exposed_.push_back({expose.x, expose.y, expose.width, expose.height});
}

void WindowExposures::endOfRun() {
    if (exposed_.empty()) return;
    // Kept for the next run: exposures come with every animated frame without a compositor.
    if (handler_) handler_(exposed_);
    exposed_.clear();
}

}  // namespace whiskora
