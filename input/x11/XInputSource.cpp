#include "input/x11/XInputSource.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace whiskora {
namespace {

// Raw events are delivered while a grab is active (including the implicit grab of a drag) only
// from version 2.2 on.
constexpr int wantedMajor = 2;
constexpr int wantedMinor = 2;

bool selectionFailed = false;

int recordSelectionError(Display*, XErrorEvent*) {
    selectionFailed = true;
    return 0;
}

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
    Display* display = XOpenDisplay(displayName);
    if (!display) return nullptr;
    return std::unique_ptr<XInputSource>(new XInputSource(display));
}

XInputSource::XInputSource(Display* display) : display_(display) {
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

XInputSource::~XInputSource() { XCloseDisplay(display_); }

int XInputSource::connectionFd() const { return ConnectionNumber(display_); }

bool XInputSource::selectRawEvents() {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawMotion);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};

    // Errors arrive asynchronously: wait for the server's answer with a handler that notes them.
    selectionFailed = false;
    XErrorHandler previous = XSetErrorHandler(recordSelectionError);
    const Status status = XISelectEvents(display_, DefaultRootWindow(display_), &mask, 1);
    XSync(display_, False);
    XSetErrorHandler(previous);
    return status == Success && !selectionFailed;
}

void XInputSource::processPendingEvents() {
    // Coalesce a run of movements into one report: the receiver reads the pointer's current
    // position anyway, so the run's earlier movements would only repeat the last one.
    bool pointerMovePending = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != xiOpcode_) continue;
        if (!XGetEventData(display_, &cookie)) continue;
        handleRawEvent(cookie.evtype, cookie.data, pointerMovePending);
        XFreeEventData(display_, &cookie);
    }
    reportPointerMove(pointerMovePending);
}

void XInputSource::handleRawEvent(int type, const void* rawEvent, bool& pointerMovePending) {
    const auto& raw = *static_cast<const XIRawEvent*>(rawEvent);
    switch (type) {
        case XI_RawKeyPress:
            ++keyDownCount_;
            break;
        case XI_RawMotion:
            if (heldButtons_ == 0 && isPointerMotion(raw)) pointerMovePending = true;
            break;
        case XI_RawButtonPress:
            reportPointerMove(pointerMovePending);
            heldButtons_ |= buttonBit(raw.detail);
            break;
        case XI_RawButtonRelease:
            heldButtons_ &= ~buttonBit(raw.detail);
            if (raw.detail == Button1 && handlers_.leftButtonReleased) handlers_.leftButtonReleased();
            break;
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
