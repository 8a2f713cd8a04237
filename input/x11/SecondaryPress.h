#pragma once

namespace whiskora {

// Whether an event as Qt's xcb platform hands it over (an xcb_generic_event_t) is a press of the
// secondary button on `window`. Core events carry the logical button: the secondary one also on a
// left-handed pointer.
bool isSecondaryPressOn(const void* xcbEvent, unsigned long window);

}  // namespace whiskora
