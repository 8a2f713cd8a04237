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

PointerReporter::Button button(int number) { return {0, static_cast<std::uint32_t>(number)}; }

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
        const unsigned int coreBits[] = {Button1Mask, Button2Mask, Button3Mask, Button4Mask, Button5Mask};
        for (int number = 1; number <= 5; ++number) {
            if (mask & coreBits[number - 1]) pointer_.pressed(button(number));
        }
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
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != xiOpcode_) continue;
        if (!XGetEventData(display_, &cookie)) continue;
        handleRawEvent(cookie.evtype, cookie.data);
        XFreeEventData(display_, &cookie);
    }
    pointer_.endOfRun();
}

void XInputSource::handleRawEvent(int type, const void* rawEvent) {
    const auto& raw = *static_cast<const XIRawEvent*>(rawEvent);
    switch (type) {
        case XI_RawKeyPress:
            ++keyDownCount_;
            break;
        case XI_RawMotion:
            if (isPointerMotion(raw)) pointer_.moved();
            break;
        case XI_RawButtonPress:
            pointer_.pressed(button(raw.detail));
            break;
        case XI_RawButtonRelease:
            pointer_.released(button(raw.detail), raw.detail == Button1);
            break;
        default:
            break;
    }
}

}  // namespace whiskora
