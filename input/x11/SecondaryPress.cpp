/*
 * Tests a raw xcb event by its type first, since only a button press may be read as one.
 */
#include "input/x11/SecondaryPress.h"

#include <xcb/xcb.h>

namespace whiskora {

namespace {

constexpr xcb_button_t kSecondaryButton = 3;

}  // namespace

bool isSecondaryPressOn(const void* xcbEvent, unsigned long window) {
    const auto* event = static_cast<const xcb_generic_event_t*>(xcbEvent);
    // The top bit only marks events sent through SendEvent.
    if ((event->response_type & 0x7f) != XCB_BUTTON_PRESS) return false;
    const auto* press = static_cast<const xcb_button_press_event_t*>(xcbEvent);
    return press->detail == kSecondaryButton && press->event == window;
}

}  // namespace whiskora
