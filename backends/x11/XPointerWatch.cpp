/*
 * Answers whether the pointer has moved by keeping one flag between questions. Reading the
 * connection passes raw motion events to take, which raises the flag, and ask fetches the position
 * and lowers it. Where raw events cannot be had, the opcode stays empty and each question is
 * answered with a movement.
 */
#include "backends/x11/XPointerWatch.h"

#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "backends/x11/RawEvents.h"
#include "backends/x11/XErrorTrap.h"

namespace whiskora {

std::unique_ptr<XPointerWatch> XPointerWatch::open(const char* displayName) {
    std::unique_ptr<WatchConnection> connection = WatchConnection::open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<XPointerWatch>(new XPointerWatch(std::move(connection)));
}

XPointerWatch::XPointerWatch(std::unique_ptr<WatchConnection> connection) : connection_(std::move(connection)) {
    connection_->add(*this);
    Display* display = connection_->display();
    xiOpcode_ = rawEventsOpcode(display);
    if (!xiOpcode_) return;
    // Just long enough for the highest bit set: event 17 needs 17 / 8 + 1 = 3 bytes.
    unsigned char bits[XIMaskLen(XI_RawMotion)] = {};
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XErrorTrap trap(display);
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    // The selection is only queued until failed() syncs, so a refusal shows up here and counts as
    // having no raw events.
    if (trap.failed()) xiOpcode_.reset();
}

XPointerWatch::~XPointerWatch() { connection_->remove(*this); }

bool XPointerWatch::movedSinceAsked() {
    if (!xiOpcode_) return true;
    connection_->processPendingEvents();
    return moved_;
}

std::optional<GlobalInputSource::RootPosition> XPointerWatch::ask() {
    Display* display = connection_->display();
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int buttons = 0;
    const bool answered =
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &buttons);
    // Movements read in with the answer came before it: the answer covers them.
    connection_->handOverQueued();
    // Lowered after the hand-over, since take may raise it there for movements the answer already
    // includes.
    moved_ = false;
    if (!answered) return std::nullopt;
    return GlobalInputSource::RootPosition{rootX, rootY};
}

void XPointerWatch::take(const XEvent& event) {
    XGenericEventCookie cookie = event.xcookie;
    // An empty opcode differs from every extension number, so nothing passes without raw events.
    if (cookie.type != GenericEvent || cookie.extension != xiOpcode_ || cookie.evtype != XI_RawMotion) return;
    if (!XGetEventData(connection_->display(), &cookie)) return;
    if (isPointerMotion(*static_cast<const XIRawEvent*>(cookie.data))) moved_ = true;
    XFreeEventData(connection_->display(), &cookie);
}

}  // namespace whiskora
