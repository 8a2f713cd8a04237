#include "input/x11/XInputSource.h"

#include <utility>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include "input/x11/ButtonMapping.h"
#include "input/x11/XErrorTrap.h"

namespace whiskora {
namespace {

// Raw events are delivered while a grab is active (including the implicit grab of a drag) only
// from version 2.2 on.
constexpr int wantedMajor = 2;
constexpr int wantedMinor = 2;

bool isPointerMotion(const XIRawEvent& raw) {
    // Valuators 0 and 1 of a master pointer are x and y; raw motion of other valuators alone is
    // scrolling, not a movement.
    const XIValuatorState& valuators = raw.valuators;
    return (valuators.mask_len > 0) && (XIMaskIsSet(valuators.mask, 0) || XIMaskIsSet(valuators.mask, 1));
}

std::uint32_t buttonBit(int button) { return (button > 0 && button < 32) ? (1u << button) : 0u; }

std::uint32_t buttonsIn(unsigned int coreMask) {
    std::uint32_t held = 0;
    const unsigned int coreBits[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
    for (int button = 1; button <= 5; ++button) {
        if (coreMask & coreBits[button - 1]) held |= buttonBit(button);
    }
    return held;
}

}  // namespace

std::unique_ptr<XInputSource> XInputSource::open(const char* displayName) {
    DisplayConnection connection = DisplayConnection::open(displayName);
    if (!connection) return nullptr;
    return std::unique_ptr<XInputSource>(new XInputSource(std::move(connection)));
}

XInputSource::XInputSource(DisplayConnection connection)
    : connection_(std::move(connection)),
      display_(connection_.get()),
      buttonMapping_(std::make_unique<ButtonMapping>(display_)) {
    int firstEvent = 0;
    int firstError = 0;
    if (!XQueryExtension(display_, "XInputExtension", &xiOpcode_, &firstEvent, &firstError)) return;

    int major = wantedMajor;
    int minor = wantedMinor;
    const bool versionOffered =
        XIQueryVersion(display_, &major, &minor) == Success && (major > wantedMajor || minor >= wantedMinor);
    const bool selected = selectRawEvents();
    granted_ = versionOffered && selected;

    // A button already held when we start is part of a drag too.
    Window root = 0;
    Window child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned int mask = 0;
    if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY, &mask)) {
        heldButtons_ = buttonsIn(mask);
    }
}

// The button mapping closes the devices it opened before the connection goes.
XInputSource::~XInputSource() = default;

int XInputSource::connectionFd() const { return connection_.fd(); }

bool XInputSource::selectRawEvents() {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    // Devices plugged in or out change which device a number names, and so whose button map it is.
    unsigned char hierarchyBits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(hierarchyBits, XI_HierarchyChanged);
    XIEventMask masks[] = {{XIAllMasterDevices, static_cast<int>(sizeof bits), bits},
                           {XIAllDevices, static_cast<int>(sizeof hierarchyBits), hierarchyBits}};

    XErrorTrap trap(display_);
    const Status status = XISelectEvents(display_, DefaultRootWindow(display_), masks, 2);
    return status == Success && !trap.failed();
}

void XInputSource::processPendingEvents() {
    // Coalesce a run of movements into one report: the receiver reads the pointer's current
    // position anyway, so the run's earlier movements would only repeat the last one.
    bool pointerMovePending = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (buttonMapping_->handleMappingNotice(event)) continue;
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != xiOpcode_) continue;
        if (!XGetEventData(display_, &cookie)) continue;
        handleInputEvent(cookie.evtype, cookie.data, pointerMovePending);
        XFreeEventData(display_, &cookie);
    }
    reportPointerMove(pointerMovePending);
}

void XInputSource::handleInputEvent(int type, const void* data, bool& pointerMovePending) {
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
            if (heldButtons_ == 0 && isPointerMotion(raw)) pointerMovePending = true;
            break;
        case XI_RawButtonPress:
            reportPointerMove(pointerMovePending);
            heldButtons_ |= buttonBit(buttonMapping_->logicalButton(raw.sourceid, raw.detail));
            break;
        case XI_RawButtonRelease: {
            const int button = buttonMapping_->logicalButton(raw.sourceid, raw.detail);
            heldButtons_ &= ~buttonBit(button);
            if (button == Button1 && handlers_.leftButtonReleased) handlers_.leftButtonReleased();
            break;
        }
        default:
            break;
    }
}

void XInputSource::reportPointerMove(bool& pointerMovePending) {
    if (!pointerMovePending) return;
    pointerMovePending = false;
    if (handlers_.pointerMoved) handlers_.pointerMoved();
}

}  // namespace whiskora
