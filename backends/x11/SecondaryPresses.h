#pragma once

struct _XDisplay;

namespace whiskora {

// Tells presses of the secondary button in the events Qt's xcb platform hands over
// (xcb_generic_event_t). Qt reads the mouse as XInput 2 device events where the server offers
// them, as core events otherwise; both carry the logical button, the secondary one also on a
// left-handed pointer.
class SecondaryPresses {
public:
    // For the events of this connection (Qt's); with none, only core events are told.
    static SecondaryPresses on(_XDisplay* display);
    // `inputExtensionOpcode` is the XInput extension's major opcode on the connection, or -1.
    explicit SecondaryPresses(int inputExtensionOpcode) : inputExtensionOpcode_(inputExtensionOpcode) {}

    // Whether the event is a press of the secondary button on `window`.
    bool isPressOn(const void* xcbEvent, unsigned long window) const;

private:
    int inputExtensionOpcode_;
};

}  // namespace whiskora
