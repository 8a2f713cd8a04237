#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;

namespace whiskora::testing {

// One kernel input event, stamped with the time it is sent.
struct InputEvent {
    std::uint16_t type = 0;
    std::uint16_t code = 0;
    std::int32_t value = 0;
};
using InputEvents = std::vector<InputEvent>;
InputEvents operator+(InputEvents a, const InputEvents& b);

// What the devices send, each ending with the kernel's report of a complete frame.
InputEvents keyDown(std::uint16_t code);
InputEvents keyUp(std::uint16_t code);
// The kernel's autorepeat of a held key.
InputEvents keyRepeat(std::uint16_t code);
InputEvents motion(std::int32_t dx, std::int32_t dy);
InputEvents button(std::uint16_t code, bool pressed);
// One finger of a touchpad, in its units (0…4000 across, 0…2500 down).
InputEvents fingerDown(std::int32_t x, std::int32_t y);
InputEvents fingerMove(std::int32_t x, std::int32_t y);
InputEvents fingerUp();

// Fake keyboards, mice and touchpads under umockdev, which fakes /sys, udev and /dev/input for the
// processes that run under its preload library: libinput there finds these devices and none of
// the machine's (this machine has no /dev/uinput to make real ones).
//
// In the test's own process (unit tests): call `runUnderPreload(argv)` first thing in main()
// (the library whiskora_fake_input_devices_main is GoogleTest's main doing so); it starts the
// program again under umockdev's preload and the small library that fills two gaps of umockdev
// 0.17 (UmockdevGaps.cpp). Then:
//
//     FakeInputDevices devices;                                   // an empty testbed
//     auto keyboard = devices.add(FakeInputDevices::Kind::keyboard); // there from the start
//     auto mouse = devices.plugIn(FakeInputDevices::Kind::mouse);  // announced as plugged in
//     devices.send(keyboard, keyDown(KEY_A) + keyUp(KEY_A));
//     devices.unplug(mouse);
//
// In a child process (the real program in an end-to-end test, which need not run under the
// preload itself): start it with `childEnvironment()` added to its environment; it sees the
// devices added before and plugged in after it started, and what they send. The devices are on
// seat0, so the child needs XDG_SEAT unset or "seat0". The testbed's folder goes with the object.
class FakeInputDevices {
public:
    enum class Kind { keyboard, mouse, touchpad };
    struct Device {
        // The kernel's name ("event3") and the node libinput opens.
        std::string name;
        std::string node;
    };

    // Makes sure this process runs under umockdev's preload: if not, runs `argv` again under it
    // (and tells AddressSanitizer that its runtime need not come first). Returns only when it does.
    static void runUnderPreload(char** argv);

    FakeInputDevices();
    ~FakeInputDevices();
    FakeInputDevices(const FakeInputDevices&) = delete;
    FakeInputDevices& operator=(const FakeInputDevices&) = delete;

    // A device already there when the reader looks.
    Device add(Kind kind);
    // A device plugged in: udev announces it.
    Device plugIn(Kind kind);
    // The device is unplugged: udev announces it, its node goes.
    void unplug(const Device& device);
    // Writes the events to the device at once, stamped with the current time; false if they
    // could not all be written. The node is a pseudo terminal whose buffer holds 4 KiB: more than
    // `maxUnreadEvents` waiting unread on one device get cut, so a test reads in between.
    bool send(const Device& device, const InputEvents& events);
    static constexpr std::size_t maxUnreadEvents = 4096 / 24;

    // UMOCKDEV_DIR and LD_PRELOAD for a child process that is to see these devices.
    std::map<std::string, std::string> childEnvironment() const;

private:
    Device create(Kind kind);

    UMockdevTestbed* testbed_ = nullptr;
    std::map<std::string, int> writers_;
    int nextNumber_ = 1;
};

}  // namespace whiskora::testing
