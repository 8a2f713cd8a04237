#pragma once

#include <bitset>
#include <functional>
#include <string>

#include <linux/input.h>

namespace whiskora {

// What an event device is to us: a keyboard to count presses of, a pointing device to follow, or
// (neither) something left closed.
struct DeviceKind {
    bool keyboard = false;
    bool pointer = false;

    bool isWanted() const { return keyboard || pointer; }
    bool operator==(const DeviceKind&) const = default;
};

// What the kernel says a device can report, one bit per event type, code or property.
struct DeviceCapabilities {
    std::bitset<EV_CNT> events;
    std::bitset<KEY_CNT> keys;
    std::bitset<REL_CNT> relativeAxes;
    std::bitset<ABS_CNT> absoluteAxes;
    std::bitset<INPUT_PROP_CNT> properties;
};

// The same texts sysfs shows under an input device: hexadecimal words of the kernel's `long`,
// most significant first, separated by spaces.
struct CapabilityTexts {
    std::string events;
    std::string keys;
    std::string relativeAxes;
    std::string absoluteAxes;
    std::string properties;
};

// Malformed words count as no bits; bits past what the kernel defines are dropped.
DeviceCapabilities parseCapabilities(const CapabilityTexts& texts);

// udev's rules: a full keyboard has the first 31 keys (Esc, the digits, Q to S); mice (pointing sticks and absolute
// mice among them) and touchpads are pointing devices. Touchscreens, tablets, joysticks and
// devices with a few keys only (power buttons, media keys) are neither.
DeviceKind classify(const DeviceCapabilities& capabilities);

// Tells what the device node of this name (such as "event3") is.
using DeviceClassifier = std::function<DeviceKind(const std::string& name)>;

// Reads the capabilities that sysfs shows under `classFolder`/name/device. A device without them
// is neither kind.
DeviceClassifier sysfsDeviceClassifier(std::string classFolder = "/sys/class/input");

}  // namespace whiskora
