#include "backends/x11/KeepAbove.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <X11/Xlib.h>

#include "backends/x11/XErrorTrap.h"

namespace whiskora {

namespace {

// Ours from the top down, or empty when the window is not a child of the root.
std::vector<Window> siblingsAbove(Display* display, Window root, Window window) {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return {};
    // From the bottom to the top.
    std::vector<Window> stack(children, children + count);
    if (children) XFree(children);
    const auto self = std::find(stack.begin(), stack.end(), window);
    if (self == stack.end()) return {};
    return {stack.rbegin(), std::make_reverse_iterator(self + 1)};
}

}  // namespace

std::unique_ptr<KeepAbove> KeepAbove::open(WatchConnection& connection, unsigned long window) {
    XWindowAttributes attributes;
    bool exists = false;
    {
        XErrorTrap trap(connection.display());
        exists = XGetWindowAttributes(connection.display(), window, &attributes) && !trap.failed();
    }
    if (!exists) return nullptr;
    return std::unique_ptr<KeepAbove>(new KeepAbove(connection, window, attributes.root));
}

KeepAbove::KeepAbove(WatchConnection& connection, unsigned long window, unsigned long root)
    : connection_(connection), display_(connection.display()), window_(window), root_(root) {
    connection_.add(*this);
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Windows mapped before we listened may already be over ours.
    stayAbove();
}

KeepAbove::~KeepAbove() { connection_.remove(*this); }

void KeepAbove::take(const XEvent& event) {
    // Stacking changes among the root's children arrive as events on the root.
    if (event.xany.window == root_) check_ = note(event) || check_;
}

void KeepAbove::endOfRun() {
    if (std::exchange(check_, false)) stayAbove();
}

bool KeepAbove::note(const XEvent& event) {
    switch (event.type) {
        case CreateNotify:
            overrideRedirect_[event.xcreatewindow.window] = event.xcreatewindow.override_redirect;
            return false;
        case DestroyNotify:
            overrideRedirect_.erase(event.xdestroywindow.window);
            return false;
        case ReparentNotify:
            if (event.xreparent.parent == root_)
                overrideRedirect_[event.xreparent.window] = event.xreparent.override_redirect;
            else
                overrideRedirect_.erase(event.xreparent.window);
            return false;
        case MapNotify:
            overrideRedirect_[event.xmap.window] = event.xmap.override_redirect;
            // Mapping does not raise: ours may come up below windows created after it.
            return event.xmap.window == window_ || !event.xmap.override_redirect;
        case ConfigureNotify:
            overrideRedirect_[event.xconfigure.window] = event.xconfigure.override_redirect;
            return event.xconfigure.window != window_ && !event.xconfigure.override_redirect;
        case CirculateNotify:
            return true;
        default:
            return false;
    }
}

void KeepAbove::stayAbove() {
    // A window may vanish between our look at the stack and our step above it; look again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::vector<Window> above = siblingsAbove(display_, root_, window_);
        const auto managed = std::find_if(above.begin(), above.end(),
                                          [this](Window sibling) { return !isOverrideRedirect(sibling); });
        if (managed == above.end()) return;
        XWindowChanges changes{};
        changes.sibling = *managed;
        changes.stack_mode = Above;
        XErrorTrap trap(display_);
        XConfigureWindow(display_, window_, CWSibling | CWStackMode, &changes);
        if (!trap.failed()) return;
    }
}

bool KeepAbove::isOverrideRedirect(unsigned long sibling) {
    const auto known = overrideRedirect_.find(sibling);
    if (known != overrideRedirect_.end()) return known->second;
    XWindowAttributes attributes;
    XErrorTrap trap(display_);
    // A window already gone is nothing to stay above.
    if (!XGetWindowAttributes(display_, sibling, &attributes) || trap.failed()) return true;
    overrideRedirect_[sibling] = attributes.override_redirect;
    return attributes.override_redirect;
}

}  // namespace whiskora
