#include "backends/x11/XInputSource.h"

#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "backends/x11/ButtonMapping.h"
#include "backends/x11/RawEvents.h"
#include "backends/x11/XErrorTrap.h"

namespace whiskora {
namespace {

// Polls that must find the pointer at rest before its movements are sent again: a hand that
// pauses for a moment, or a pointer back where it was at the last poll, is asked for once more
// rather than costing a switch and, at its next movement, a switch back.
constexpr int restingPollsBeforeSending = 2;

PointerReporter::Button button(int number) { return {0, static_cast<std::uint32_t>(number)}; }

}  // namespace

std::unique_ptr<XInputSource> XInputSource::open(const char* displayName) {
    std::unique_ptr<WatchConnection> connection = WatchConnection::open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<XInputSource>(new XInputSource(std::move(connection)));
}

XInputSource::XInputSource(std::unique_ptr<WatchConnection> connection)
    : connection_(std::move(connection)),
      display_(connection_->display()),
      buttonMapping_(std::make_unique<ButtonMapping>(display_)) {
    connection_->add(*this);
    const std::optional<int> opcode = rawEventsOpcode(display_);
    if (!opcode) return;
    xiOpcode_ = *opcode;
    {
        XErrorTrap trap(display_);
        granted_ = selectRawEvents(true) && !trap.failed();
    }

    // A button already held when we start is part of a drag too.
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY, &mask)) {
        const unsigned int coreBits[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
        for (int number = 1; number <= 5; ++number) {
            if (mask & coreBits[number - 1]) pointer_.pressed(button(number));
        }
    }
}

// The button mapping closes the devices it opened before the connection goes.
XInputSource::~XInputSource() { connection_->remove(*this); }

int XInputSource::watchFd() const { return connection_->fd(); }

std::optional<XInputSource::RootPosition> XInputSource::pointerPosition() const {
    if (!answerIsFresh_) answer_ = askServer();
    return answer_;
}

std::optional<XInputSource::RootPosition> XInputSource::askServer() const {
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY, &mask)) {
        return std::nullopt;
    }
    return RootPosition{rootX, rootY};
}

bool XInputSource::askedAfterMoving() {
    const auto before = answer_;
    answer_ = askServer();
    return answer_ != before;
}

bool XInputSource::selectRawEvents(bool withMotion) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    if (withMotion) XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    // Devices plugged in or out change which device a number names, and so whose button map it is.
    unsigned char hierarchyBits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(hierarchyBits, XI_HierarchyChanged);
    XIEventMask masks[] = {{XIAllMasterDevices, static_cast<int>(sizeof bits), bits},
                           {XIAllDevices, static_cast<int>(sizeof hierarchyBits), hierarchyBits}};
    return XISelectEvents(display_, DefaultRootWindow(display_), masks, 2) == Success;
}

bool XInputSource::processPendingEvents() { return connection_->processPendingEvents(); }

void XInputSource::polled() {
    bool moving = false;
    if (asking_) {
        moving = askedAfterMoving();
        answerIsFresh_ = true;
        if (moving) pointer_.moved();
    }
    const bool reported = pointer_.polled();
    answerIsFresh_ = false;
    restingPolls_ = (asking_ && !moving) ? restingPolls_ + 1 : 0;
    const bool ask = (asking_ ? restingPolls_ < restingPollsBeforeSending : reported) && pointer_.mayWait();
    if (ask != asking_) followByAsking(ask);
    // A report asks the server where the pointer is, and a button the device's map: what arrives
    // before the answer is read with it and waits in Xlib's queue, where no wake-up announces it.
    connection_->handOverQueued();
}

void XInputSource::followByAsking(bool asking) {
    asking_ = asking;
    selectRawEvents(!asking);
    if (asking) {
        XFlush(display_);
        return;
    }
    // Asked once more after the movements are sent again: one made in between would otherwise go
    // unreported, and the pointer might rest where the cat never looked.
    if (askedAfterMoving()) pointer_.moved();
}

void XInputSource::take(const XEvent& event) {
    if (buttonMapping_->handleMappingNotice(event)) return;
    // The cookie's data is found by its number, whichever copy of it asks.
    XGenericEventCookie cookie = event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != xiOpcode_) return;
    if (!XGetEventData(display_, &cookie)) return;
    handleInputEvent(cookie.evtype, cookie.data);
    XFreeEventData(display_, &cookie);
}

void XInputSource::handleInputEvent(int type, const void* data) {
    if (type == XI_HierarchyChanged) {
        buttonMapping_->forgetDevices();
        return;
    }
    const auto& raw = *static_cast<const XIRawEvent*>(data);
    switch (type) {
        case XI_RawKeyPress:
            ++keyDownCount_;
            break;
        case XI_RawMotion:
            if (isPointerMotion(raw)) pointer_.moved();
            break;
        case XI_RawButtonPress:
            pointer_.pressed(button(buttonMapping_->logicalButton(raw.sourceid, raw.detail)));
            break;
        case XI_RawButtonRelease: {
            const int number = buttonMapping_->logicalButton(raw.sourceid, raw.detail);
            pointer_.released(button(number), number == Button1);
            break;
        }
        default:
            break;
    }
}

}  // namespace whiskora
