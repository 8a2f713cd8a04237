/*
 * Recognises a press in either of two forms, a core event or an XInput 2 device event, by checking
 * the type before casting to the matching layout.
 */
#include "backends/x11/SecondaryPresses.h"

#include <cstdint>

#include <xcb/xcb.h>

#include <X11/Xlib.h>
#include <X11/extensions/XI2proto.h>

namespace whiskora {

namespace {

constexpr std::uint32_t kSecondaryButton = 3;

}  // namespace

SecondaryPresses SecondaryPresses::on(Display* display) {
    int opcode = -1;
    int firstEvent = 0;
    int firstError = 0;
    // With -1, isPressOn() turns down every generic event.
    if (!display || !XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError)) opcode = -1;
    return SecondaryPresses(opcode);
}

bool SecondaryPresses::isPressOn(const void* xcbEvent, unsigned long window) const {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit marks events sent by another client; without it, 0x84 reads as 4, a button
    // press.
    const int type = event->response_type & 0x7f;
    if (type == XCB_BUTTON_PRESS) {
        const auto* press = static_cast<const xcb_button_press_event_t*>(xcbEvent);
        return press->detail == kSecondaryButton && press->event == window;
    }
    if (type != XCB_GE_GENERIC || inputExtensionOpcode_ < 0) return false;
    const auto* generic = static_cast<const xcb_ge_generic_event_t*>(xcbEvent);
    // Extensions share the generic event type, so the event number means a press only under this
    // opcode.
    if (generic->extension != inputExtensionOpcode_ || generic->event_type != XI_ButtonPress) return false;
    const auto* press = static_cast<const xXIDeviceEvent*>(xcbEvent);
    // Both fields lie within the first 32 bytes, before the full sequence number that xcb inserts
    // into generic events.
    return press->detail == kSecondaryButton && press->event == window;
}

}  // namespace whiskora
