#include "backends/evdev/EventInterpreter.h"

namespace whiskora {
namespace {

// The values of a key event.
constexpr std::int32_t released = 0;
constexpr std::int32_t pressed = 1;

// Buttons sit in ranges of their own between the keys.
bool isKey(unsigned code) {
    return (code >= KEY_ESC && code < BTN_MISC) || (code >= KEY_OK && code < BTN_DPAD_UP) ||
           (code > BTN_DPAD_RIGHT && code < BTN_TRIGGER_HAPPY1);
}

// Evdev has no button map: the left button is the one the device calls left.
bool isPointerButton(unsigned code) { return code >= BTN_MOUSE && code <= BTN_TASK; }

}  // namespace

void EventInterpreter::interpret(std::uint32_t device, const input_event& event) {
    switch (event.type) {
        case EV_KEY:
            if (isPointerButton(event.code)) {
                const PointerReporter::Button button{device, event.code};
                if (event.value == pressed) pointer_.pressed(button);
                if (event.value == released) pointer_.released(button, event.code == BTN_LEFT);
            } else if (isKey(event.code) && event.value == pressed) {
                // The X server's raw key presses leave out autorepeat; so do we (value 2).
                ++keyDownCount_;
            }
            break;
        case EV_REL:
            if ((event.code == REL_X || event.code == REL_Y) && event.value != 0) pointer_.moved();
            break;
        case EV_ABS:
            if (event.code == ABS_X || event.code == ABS_Y) pointer_.moved();
            break;
        default:
            break;
    }
}

void EventInterpreter::syncButtons(std::uint32_t device, const std::bitset<KEY_CNT>& held) {
    for (unsigned code = BTN_MOUSE; code <= BTN_TASK; ++code) {
        const PointerReporter::Button button{device, code};
        const bool isHeld = held.test(code);
        if (isHeld && !pointer_.isHeld(button)) pointer_.pressed(button);
        if (!isHeld && pointer_.isHeld(button)) pointer_.released(button, code == BTN_LEFT);
    }
}

}  // namespace whiskora
