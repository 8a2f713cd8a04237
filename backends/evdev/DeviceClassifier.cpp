/*
 * Turns the capability bitmaps that sysfs prints for an input device into a keyboard and pointer
 * verdict. The closure made by sysfsDeviceClassifier reads five one-line files, parseCapabilities
 * turns each text into a bitset, and classify runs the keyboard and the pointer test on the result
 * independently, so one device can be both. A file that cannot be read gives an empty line and so
 * an empty bitset, and with all five empty neither test passes. Nothing is cached: each call of
 * the closure reads the files again.
 */
#include "backends/evdev/DeviceClassifier.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <utility>
#include <vector>

namespace whiskora {
namespace {

// The kernel prints its bitmaps in words of its own `long`.
constexpr std::size_t bitsPerWord = sizeof(unsigned long) * CHAR_BIT;

// The words are collected first because the lowest bits come last in the text, so a word's
// position is known only once all are counted. With 64-bit words, "3 0" puts 0 at index 0 and 3 at
// index 1, which sets bits 64 and 65.
template <std::size_t N>
std::bitset<N> parseBits(const std::string& text) {
    std::vector<unsigned long> words;  // most significant first, as printed
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n", at);
        if (start == std::string::npos) break;
        std::size_t end = text.find_first_of(" \t\n", start);
        if (end == std::string::npos) end = text.size();
        unsigned long word = 0;
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, word, 16);
        // A malformed or overflowing word still takes its place as zero; leaving it out would
        // shift the words before it down by a whole word.
        words.push_back(error == std::errc{} && stop == text.data() + end ? word : 0);
        at = end;
    }

    std::bitset<N> bits;
    for (std::size_t index = 0; index < words.size(); ++index) {
        const unsigned long word = words[words.size() - 1 - index];
        for (std::size_t bit = 0; bit < bitsPerWord; ++bit) {
            const std::size_t position = index * bitsPerWord + bit;
            // bitset::set throws past the end, and the top word can reach beyond N: EV_CNT is 32,
            // half of a 64-bit word.
            if (position < N && ((word >> bit) & 1UL)) bits.set(position);
        }
    }
    return bits;
}

// Both ends are included, and `last` must stay below N because bitset::test throws otherwise.
template <std::size_t N>
bool anyIn(const std::bitset<N>& bits, std::size_t first, std::size_t last) {
    for (std::size_t bit = first; bit <= last; ++bit) {
        if (bits.test(bit)) return true;
    }
    return false;
}

bool isFullKeyboard(const DeviceCapabilities& c) {
    if (!c.events.test(EV_KEY)) return false;
    for (std::size_t key = KEY_ESC; key <= KEY_S; ++key) {
        if (!c.keys.test(key)) return false;
    }
    return true;
}

bool hasJoystickControls(const DeviceCapabilities& c) {
    // A mouse with more than sixteen buttons runs into the joystick range; its buttons do not count.
    const bool joystickButtons = !c.keys.test(BTN_JOYSTICK - 1) &&
                                 (anyIn(c.keys, BTN_JOYSTICK, BTN_DIGI - 1) ||
                                  anyIn(c.keys, BTN_TRIGGER_HAPPY1, BTN_TRIGGER_HAPPY40) ||
                                  anyIn(c.keys, BTN_DPAD_UP, BTN_DPAD_RIGHT));
    // The axes count even when the button range was ruled out above, so a many-buttoned mouse that
    // also reports one of these axes still has joystick controls.
    return joystickButtons || anyIn(c.absoluteAxes, ABS_RX, ABS_PRESSURE - 1);
}

bool isPointingDevice(const DeviceCapabilities& c) {
    const auto& keys = c.keys;
    const auto& abs = c.absoluteAxes;
    const bool hasKeys = c.events.test(EV_KEY);
    const bool absolute = abs.test(ABS_X) && abs.test(ABS_Y);
    // Three absolute axes and no keys: an accelerometer.
    if (c.properties.test(INPUT_PROP_ACCELEROMETER) || (!hasKeys && absolute && abs.test(ABS_Z))) return false;

    const bool penOrStylus = keys.test(BTN_STYLUS) || keys.test(BTN_TOOL_PEN);
    const bool fingerNoPen = keys.test(BTN_TOOL_FINGER) && !keys.test(BTN_TOOL_PEN);
    const bool direct = c.properties.test(INPUT_PROP_DIRECT);
    const bool mouseButton = anyIn(keys, BTN_MOUSE, BTN_JOYSTICK - 1);
    const bool relative = c.events.test(EV_REL) && c.relativeAxes.test(REL_X) && c.relativeAxes.test(REL_Y);
    // A device that claims every absolute axis has no real multi-touch.
    const bool multiTouch = abs.test(ABS_MT_POSITION_X) && abs.test(ABS_MT_POSITION_Y) &&
                            !(abs.test(ABS_MT_SLOT) && abs.test(ABS_MT_SLOT - 1));
    // `direct` is what keeps touchscreens out: they report positions as a touchpad does, but the
    // finger touches the picture itself.
    const bool touchpad = (absolute || multiTouch) && !penOrStylus && fingerNoPen && !direct;
    const bool tablet = (absolute || multiTouch) && penOrStylus;
    // Absolute axes and mouse buttons, but no finger or pen: a virtual machine's mouse.
    const bool absoluteMouse = absolute && !penOrStylus && !touchpad && mouseButton;
    // Absolute axes that are none of the above but have joystick controls: a joystick.
    const bool claimed = penOrStylus || fingerNoPen || mouseButton || keys.test(BTN_TOUCH) || direct;
    const bool joystick = !(absolute && claimed) && hasJoystickControls(c);
    // A device with mouse buttons and no axes at all passes through `!absolute`. One with ABS_X,
    // ABS_Y and BTN_LEFT but no REL_X fails here and is accepted as absoluteMouse instead.
    const bool mouse = !tablet && !touchpad && !joystick && mouseButton && (relative || !absolute);
    return mouse || absoluteMouse || touchpad;
}

std::string readLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

DeviceCapabilities parseCapabilities(const CapabilityTexts& texts) {
    return {parseBits<EV_CNT>(texts.events), parseBits<KEY_CNT>(texts.keys), parseBits<REL_CNT>(texts.relativeAxes),
            parseBits<ABS_CNT>(texts.absoluteAxes), parseBits<INPUT_PROP_CNT>(texts.properties)};
}

DeviceKind classify(const DeviceCapabilities& capabilities) {
    return {isFullKeyboard(capabilities), isPointingDevice(capabilities)};
}

DeviceClassifier sysfsDeviceClassifier(std::string classFolder) {
    return [classFolder = std::move(classFolder)](const std::string& name) {
        const std::string device = classFolder + "/" + name + "/device/";
        const std::string capabilities = device + "capabilities/";
        // The texts are matched to the fields of CapabilityTexts by position, and all are strings,
        // so a swapped pair would compile and misclassify silently.
        return classify(parseCapabilities({readLine(capabilities + "ev"), readLine(capabilities + "key"),
                                           readLine(capabilities + "rel"), readLine(capabilities + "abs"),
                                           readLine(device + "properties")}));
    };
}

}  // namespace whiskora
