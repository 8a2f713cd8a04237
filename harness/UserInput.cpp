/*
 * Feeds pointer and keyboard input to an X server by two routes. Button presses, the move calls,
 * key() and type() fake device events through XTest, so keys go wherever the keyboard focus is;
 * sendKey() and sendKeyDown() fill in key events by hand and address them to one window. Both
 * chord routes resolve all names through chordKeys() before sending anything, so an unknown name
 * leaves no key held down. XSync then waits until the server has processed the requests.
 */
#include "harness/UserInput.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace whiskora::testing {
namespace {

// A code of 0 stands for "no such key": X keycodes start at 8, and XKeysymToKeycode returns 0 when
// the keyboard lacks the keysym.
struct Key {
    KeyCode code = 0;
    // The modifier bit it sets while held; 0 for an ordinary key.
    unsigned int mask = 0;
};

// Only the three lower-case aliases carry a mask. A modifier spelt as X names it, such as
// "Control_L", resolves to its key but gets mask 0, so it would not show in the state that
// sendChord() computes.
Key keyNamed(Display* display, const std::string& name) {
    static const struct {
        const char* alias;
        const char* keysym;
        unsigned int mask;
    } modifiers[] = {{"ctrl", "Control_L", ControlMask}, {"shift", "Shift_L", ShiftMask}, {"alt", "Alt_L", Mod1Mask}};
    for (const auto& modifier : modifiers) {
        if (name == modifier.alias) return {XKeysymToKeycode(display, XStringToKeysym(modifier.keysym)), modifier.mask};
    }
    const KeySym keysym = XStringToKeysym(name.c_str());
    return {keysym == NoSymbol ? KeyCode{0} : XKeysymToKeycode(display, keysym), 0};
}

// The chord's keys, modifiers first as written; empty when one has no key.
std::vector<Key> chordKeys(Display* display, std::string_view chord) {
    std::vector<Key> keys;
    while (!chord.empty()) {
        // The search starts at the second character, so a name is at least one character long.
        // "ctrl+q" splits at index 4 into "ctrl" and "q".
        const auto plus = chord.find('+', 1);
        const Key key = keyNamed(display, std::string(chord.substr(0, plus)));
        if (key.code == 0) return {};
        keys.push_back(key);
        chord = plus == std::string_view::npos ? std::string_view() : chord.substr(plus + 1);
    }
    return keys;
}

void fakeKey(Display* display, KeyCode code, bool down) { XTestFakeKeyEvent(display, code, down ? True : False, 0); }

// The server delivers these fields as given rather than filling them from the keyboard, so the
// caller has to work out the modifier state itself.
void sendKeyEvent(Display* display, Window window, int type, KeyCode code, unsigned int state) {
    XEvent event{};
    event.xkey.type = type;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.time = CurrentTime;
    event.xkey.x = event.xkey.y = event.xkey.x_root = event.xkey.y_root = 1;
    event.xkey.same_screen = True;
    event.xkey.state = state;
    event.xkey.keycode = code;
    XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

bool sendChord(Display* display, Window window, std::string_view chord, bool release) {
    const std::vector<Key> keys = chordKeys(display, chord);
    if (keys.empty()) return false;
    // An X key event carries the modifiers held just before it. For "ctrl+q", Control_L goes down
    // with state 0 and q with ControlMask; q is then released with ControlMask, and Control_L too,
    // since it still counts as held at its own release.
    unsigned int state = 0;
    for (const Key& key : keys) {
        sendKeyEvent(display, window, KeyPress, key.code, state);
        state |= key.mask;
    }
    for (auto key = keys.rbegin(); release && key != keys.rend(); ++key) {
        state &= ~key->mask;
        sendKeyEvent(display, window, KeyRelease, key->code, state | key->mask);
    }
    XSync(display, False);
    return true;
}

}  // namespace

void UserInput::jumpTo(int x, int y) const {
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    XSync(display_, False);
}

void UserInput::moveBy(int dx, int dy) const {
    XTestFakeRelativeMotionEvent(display_, dx, dy, 0);
    XSync(display_, False);
}

void UserInput::moveTo(int x, int y) const {
    // Screen -1 means the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    XSync(display_, False);
}

void UserInput::press(int button) const {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), True, 0);
    XSync(display_, False);
}

void UserInput::release(int button) const {
    XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, 0);
    XSync(display_, False);
}

void UserInput::click(int button) const {
    press(button);
    release(button);
}

bool UserInput::key(std::string_view chord) const {
    const std::vector<Key> keys = chordKeys(display_, chord);
    if (keys.empty()) return false;
    for (const Key& key : keys) fakeKey(display_, key.code, true);
    // Released in reverse, so that the modifiers are still held when the last key goes up.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) fakeKey(display_, key->code, false);
    XSync(display_, False);
    return true;
}

bool UserInput::type(std::string_view text, double delaySeconds) const {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (const char c : text) {
        // Checked character by character, so text before a refused one has already been typed when
        // this returns false.
        if (c < 0x20 || c > 0x7e) return false;
        // Printable ASCII has keysyms of its own code.
        const auto keysym = static_cast<KeySym>(c);
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        if (code == 0) return false;
        // Compares with what the key gives unshifted: for 'A' (0x41) the key gives 'a' (0x61), so
        // Shift is held around it.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
        if (shifted) fakeKey(display_, shift, true);
        fakeKey(display_, code, true);
        fakeKey(display_, code, false);
        if (shifted) fakeKey(display_, shift, false);
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds));
    }
    return true;
}

bool UserInput::sendKey(unsigned long window, std::string_view chord) const {
    return sendChord(display_, window, chord, true);
}

bool UserInput::sendKeyDown(unsigned long window, std::string_view chord) const {
    return sendChord(display_, window, chord, false);
}

}  // namespace whiskora::testing
