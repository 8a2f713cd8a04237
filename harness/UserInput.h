#pragma once

#include <string_view>

struct _XDisplay;

namespace whiskora::testing {

// What a user does with the pointer and the keyboard, on a connection to the desktop. Moves and
// clicks go through XTest, which the server takes as coming from its own devices (raw events
// included); a jump warps the pointer, for which the server makes no raw motion. Keys are named as
// X names them ("Escape", "Up", "a"), a chord joined with "+" ("ctrl+q"). Every call returns once
// the server has taken it.
class UserInput {
public:
    explicit UserInput(_XDisplay* display) : display_(display) {}

    void jumpTo(int x, int y) const;
    void moveBy(int dx, int dy) const;
    // Moves the pointer there as a device would (XTest), which XWayland passes on to its compositor.
    void moveTo(int x, int y) const;
    void press(int button) const;
    void release(int button) const;
    void click(int button) const;

    // False for a name the keyboard has no key for.
    bool key(std::string_view chord) const;
    // Types printable ASCII text, one key every `delaySeconds`, with Shift where the keyboard needs it.
    bool type(std::string_view text, double delaySeconds = 0.02) const;
    // Sends the chord's press and release straight to a window (as xdotool's --window does), so
    // that it reaches the window whether or not the window has the keyboard yet.
    bool sendKey(unsigned long window, std::string_view chord) const;
    // Only the press: a window that closes on it is gone before a release could reach it.
    bool sendKeyDown(unsigned long window, std::string_view chord) const;

private:
    _XDisplay* display_;
};

}  // namespace whiskora::testing
