/*
 * Builds fake input devices in a umockdev testbed and plays events into them. Creating one turns
 * its kind into a Description, which is written out twice as umockdev text: as the sysfs and udev
 * entry, and as the answers to ioctl queries. A device that gets through both steps has a
 * descriptor in writers_, and send() writes raw input_event records to it. The event helpers build
 * the frames that send() takes. For readers in this process, runUnderPreload() has to come before
 * all of it.
 */
#include "tests/backends/libinput/testing/FakeInputDevices.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <linux/input.h>
#include <unistd.h>
#include <umockdev.h>

namespace whiskora::testing {
namespace {

constexpr const char* umockdevPreload = "libumockdev-preload.so.0";
// Input event nodes are character devices 13:64 and up.
constexpr int eventMajor = 13;
// The device's number is added to this: event3 is 13:67.
constexpr int firstEventMinor = 64;
// The touchpad's extent in its units, at 40 units per millimetre: about 100 × 62 mm.
constexpr int touchpadWidth = 4000;
constexpr int touchpadHeight = 2500;
constexpr int touchpadResolution = 40;
// ABS_MT_SLOT ends at this less one, and ioctlText() writes this many values per axis, so the two
// agree on how many fingers fit.
constexpr int touchpadSlots = 2;

// "event3" sits in "input3".
std::string sysfsPathOf(const std::string& name) { return "/sys/devices/virtual/input/input" + name.substr(5) + "/" + name; }

// Readers act on a frame once SYN_REPORT closes it; without that the events would wait for the
// next one.
InputEvents framed(std::initializer_list<InputEvent> events) {
    InputEvents all(events);
    all.push_back({EV_SYN, SYN_REPORT, 0});
    return all;
}

// The bytes as umockdev's ioctl files write them.
std::string hex(const std::vector<unsigned char>& bytes) {
    std::string text;
    char pair[3];
    for (const unsigned char byte : bytes) {
        // Padded to two digits, as the text has no separators: 5 must become "05".
        std::snprintf(pair, sizeof pair, "%02X", byte);
        text += pair;
    }
    return text;
}

// A bitmap of `size` bytes, as libevdev asks for it, with these bits set.
std::vector<unsigned char> bits(std::size_t size, const std::vector<int>& set) {
    std::vector<unsigned char> bytes(size);
    // Bit n sits in byte n / 8: BTN_LEFT (272) is bit 0 of byte 34, BTN_TOUCH (330) bit 2 of byte
    // 41. Each number must be below size * 8; nothing here checks it.
    for (const int bit : set) bytes[static_cast<std::size_t>(bit) / 8] |= static_cast<unsigned char>(1u << (bit % 8));
    return bytes;
}

std::vector<unsigned char> littleEndian(std::initializer_list<std::int32_t> words) {
    std::vector<unsigned char> bytes;
    for (const std::int32_t word : words) {
        // Lowest byte first: 4000 (0xFA0) gives A0 0F 00 00 and -1 gives four FF.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<unsigned char>((static_cast<std::uint32_t>(word) >> shift) & 0xff));
    }
    return bytes;
}

// The one source for both texts, so that udev and the device's own answers tell the same story.
// describe() fills it by position, and four of the lists have the same type: swapping two of them
// still compiles but mixes up their contents.
struct Description {
    std::string name;
    std::uint16_t bus = BUS_USB;
    std::vector<std::string> udevProperties;
    std::vector<int> eventTypes;
    std::vector<int> keys;
    std::vector<int> relativeAxes;
    std::vector<int> properties;
    // Absolute axes with their minimum, maximum and resolution.
    struct Axis {
        int code;
        int minimum;
        int maximum;
        int resolution;
    };
    std::vector<Axis> absoluteAxes;
};

Description describe(FakeInputDevices::Kind kind) {
    using Kind = FakeInputDevices::Kind;
    switch (kind) {
        case Kind::keyboard: {
            Description d{"Whiskora fake keyboard", BUS_USB, {"ID_INPUT_KEY=1", "ID_INPUT_KEYBOARD=1"}, {EV_SYN, EV_KEY}, {}, {}, {}, {}};
            // The codes run without a gap from 1 to 83: KEY_A (30) is among them, the arrow keys
            // (KEY_UP is 103) are not.
            for (int key = KEY_ESC; key <= KEY_KPDOT; ++key) d.keys.push_back(key);
            return d;
        }
        case Kind::mouse:
            return {"Whiskora fake mouse", BUS_USB, {"ID_INPUT_MOUSE=1"}, {EV_SYN, EV_KEY, EV_REL},
                    {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE}, {REL_X, REL_Y, REL_WHEEL}, {}, {}};
        // A button pad without BTN_RIGHT: the whole surface is one button. ABS_X and ABS_Y give a
        // single finger's position beside the per-slot axes.
        case Kind::touchpad:
            return {"Whiskora fake touchpad",
                    BUS_I8042,
                    {"ID_INPUT_TOUCHPAD=1"},
                    {EV_SYN, EV_KEY, EV_ABS},
                    {BTN_LEFT, BTN_TOOL_FINGER, BTN_TOOL_DOUBLETAP, BTN_TOUCH},
                    {},
                    {INPUT_PROP_POINTER, INPUT_PROP_BUTTONPAD},
                    {{ABS_X, 0, touchpadWidth, touchpadResolution},
                     {ABS_Y, 0, touchpadHeight, touchpadResolution},
                     {ABS_MT_SLOT, 0, touchpadSlots - 1, 0},
                     {ABS_MT_POSITION_X, 0, touchpadWidth, touchpadResolution},
                     {ABS_MT_POSITION_Y, 0, touchpadHeight, touchpadResolution},
                     {ABS_MT_TRACKING_ID, 0, 65535, 0}}};
    }
    return {};
}

// The sysfs device and its udev properties, in umockdev's text form.
std::string deviceText(const Description& d, const std::string& name, int minor) {
    // The path without its leading "/sys": "/devices/virtual/input/input3/event3".
    std::string text = "P: " + sysfsPathOf(name).substr(4) + "\n";
    text += "N: input/" + name + "\n";
    text += "E: DEVNAME=/dev/input/" + name + "\n";
    text += "E: MAJOR=" + std::to_string(eventMajor) + "\nE: MINOR=" + std::to_string(minor) + "\n";
    // libinput passes over devices without ID_INPUT; the kind's own properties below tell it what
    // the device is.
    text += "E: SUBSYSTEM=input\nE: ID_INPUT=1\n";
    for (const std::string& property : d.udevProperties) text += "E: " + property + "\n";
    text += "A: dev=" + std::to_string(eventMajor) + ":" + std::to_string(minor) + "\n";
    // The empty line ends the device's record.
    return text + "\n";
}

// The answers to the queries libevdev makes when it opens a device, each exactly the size it asks
// for. Queries left out (EVIOCGPHYS, EVIOCGUNIQ, EVIOCSCLOCKID) fail harmlessly.
std::string ioctlText(const Description& d, const std::string& node) {
    std::string text = "@DEV " + node + "\n";
    // One line per query: request, return value, bytes in hex. The version, 0x010001, becomes
    // "EVIOCGVERSION 0 01000100".
    const auto answer = [&text](const std::string& request, std::size_t result, const std::vector<unsigned char>& bytes) {
        text += request + " " + std::to_string(result) + " " + hex(bytes) + "\n";
    };
    std::vector<unsigned char> name(255);
    // The zeros left after the name end it, so a name must stay shorter than the buffer. The
    // result below counts one of them: 20 for the 19 letters and spaces of the mouse's name.
    std::memcpy(name.data(), d.name.data(), d.name.size());
    answer("EVIOCGNAME(0)", d.name.size() + 1, name);
    // A struct input_id of four 16-bit fields: bus, vendor 0x1234, product 0x5678, version 1. Only
    // the bus's low byte is taken, enough for BUS_USB (0x03) and BUS_I8042 (0x11).
    answer("EVIOCGID", 0, {static_cast<unsigned char>(d.bus), 0, 0x34, 0x12, 0x78, 0x56, 1, 0});
    answer("EVIOCGVERSION", 0, littleEndian({EV_VERSION}));
    answer("EVIOCGBIT(0)", 8, bits(8, d.eventTypes));
    answer("EVIOCGPROP(0)", 8, bits(8, d.properties));
    std::vector<int> absolute;
    for (const auto& axis : d.absoluteAxes) absolute.push_back(axis.code);
    // 96 bytes are 768 bits, one for each code up to KEY_MAX (0x2ff).
    answer("EVIOCGBIT(" + std::to_string(EV_KEY) + ")", 96, bits(96, d.keys));
    answer("EVIOCGBIT(" + std::to_string(EV_REL) + ")", 8, bits(8, d.relativeAxes));
    answer("EVIOCGBIT(" + std::to_string(EV_ABS) + ")", 8, bits(8, absolute));
    for (const int type : {EV_MSC, EV_SW, EV_LED, EV_SND}) answer("EVIOCGBIT(" + std::to_string(type) + ")", 8, bits(8, {}));
    answer("EVIOCGBIT(" + std::to_string(EV_FF) + ")", 16, bits(16, {}));
    // The state at opening: no key held, no light on, no switch set.
    answer("EVIOCGKEY(0)", 96, bits(96, {}));
    answer("EVIOCGLED(0)", 8, bits(8, {}));
    answer("EVIOCGSW(0)", 8, bits(8, {}));
    for (const auto& axis : d.absoluteAxes) {
        // A struct input_absinfo: value, minimum, maximum, fuzz, flat, resolution. ABS_X answers
        // 0, 0, 4000, 0, 0, 40.
        answer("EVIOCGABS(" + std::to_string(axis.code) + ")", 0,
               littleEndian({0, axis.minimum, axis.maximum, 0, 0, axis.resolution}));
    }
    // The slots' values axis by axis, in the order libevdev asks: no finger anywhere.
    for (const auto& axis : d.absoluteAxes) {
        // Only axes with codes above ABS_MT_SLOT have a value per slot.
        if (axis.code <= ABS_MT_SLOT) continue;
        // The axis code comes first, then one value per slot. A tracking id of -1 marks an empty
        // slot, so that axis gives 39000000 and twice FFFFFFFF.
        std::vector<unsigned char> slots = littleEndian({axis.code});
        for (int slot = 0; slot < touchpadSlots; ++slot) {
            const auto value = littleEndian({axis.code == ABS_MT_TRACKING_ID ? -1 : 0});
            slots.insert(slots.end(), value.begin(), value.end());
        }
        answer("EVIOCGMTSLOTS(0)", 0, slots);
    }
    return text;
}

}  // namespace

// The first list is a copy, so neither argument changes. Frames stay separate: keyDown() + keyUp()
// is four events in two frames.
InputEvents operator+(InputEvents a, const InputEvents& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

InputEvents keyDown(std::uint16_t code) { return framed({{EV_KEY, code, 1}}); }
InputEvents keyUp(std::uint16_t code) { return framed({{EV_KEY, code, 0}}); }
InputEvents keyRepeat(std::uint16_t code) { return framed({{EV_KEY, code, 2}}); }
InputEvents motion(std::int32_t dx, std::int32_t dy) { return framed({{EV_REL, REL_X, dx}, {EV_REL, REL_Y, dy}}); }
InputEvents button(std::uint16_t code, bool pressed) { return framed({{EV_KEY, code, pressed ? 1 : 0}}); }

// Each contact uses slot 0 and tracking id 1, so these helpers can play one finger only.
// fingerUp() has to come before the next fingerDown(), or the repeated id starts no new contact.
InputEvents fingerDown(std::int32_t x, std::int32_t y) {
    return framed({{EV_ABS, ABS_MT_SLOT, 0},
                   {EV_ABS, ABS_MT_TRACKING_ID, 1},
                   {EV_ABS, ABS_MT_POSITION_X, x},
                   {EV_ABS, ABS_MT_POSITION_Y, y},
                   {EV_KEY, BTN_TOUCH, 1},
                   {EV_KEY, BTN_TOOL_FINGER, 1},
                   {EV_ABS, ABS_X, x},
                   {EV_ABS, ABS_Y, y}});
}

// Without a tracking id this moves the contact already in slot 0, so it needs a fingerDown()
// before it.
InputEvents fingerMove(std::int32_t x, std::int32_t y) {
    return framed({{EV_ABS, ABS_MT_SLOT, 0},
                   {EV_ABS, ABS_MT_POSITION_X, x},
                   {EV_ABS, ABS_MT_POSITION_Y, y},
                   {EV_ABS, ABS_X, x},
                   {EV_ABS, ABS_Y, y}});
}

InputEvents fingerUp() {
    return framed({{EV_ABS, ABS_MT_SLOT, 0}, {EV_ABS, ABS_MT_TRACKING_ID, -1}, {EV_KEY, BTN_TOUCH, 0}, {EV_KEY, BTN_TOOL_FINGER, 0}});
}

void FakeInputDevices::runUnderPreload(char** argv) {
    const char* preload = std::getenv("LD_PRELOAD");
    // The program started again below finds the library here and returns, which ends the loop.
    if (preload != nullptr && std::string_view(preload).find(umockdevPreload) != std::string_view::npos) return;
    // The first library in the list wins, so the gap filler's read() and fopen() hide umockdev's,
    // which it can still reach as the next ones.
    std::string list = std::string(WHISKORA_UMOCKDEV_GAPS) + ":" + umockdevPreload;
    if (preload != nullptr && *preload != '\0') list += std::string(":") + preload;
    setenv("LD_PRELOAD", list.c_str(), 1);
    // The preloads only wrap file calls, which AddressSanitizer still sees after them.
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
    const std::string options = std::string(asan != nullptr ? asan : "") + (asan != nullptr && *asan != '\0' ? ":" : "") +
                                "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    // Starts the same binary whatever argv[0] or the working directory says. It returns only on
    // failure, so the lines below are the error path.
    execv("/proc/self/exe", argv);
    std::fprintf(stderr, "could not start again under umockdev: %s\n", std::strerror(errno));
    std::exit(1);
}

FakeInputDevices::FakeInputDevices() : testbed_(umockdev_testbed_new()) {}

FakeInputDevices::~FakeInputDevices() { g_object_unref(testbed_); }

FakeInputDevices::Device FakeInputDevices::add(Kind kind) { return create(kind); }

FakeInputDevices::Device FakeInputDevices::plugIn(Kind kind) {
    Device device = create(kind);
    // Announced only after create() has made the node and its answers, as a listener may open the
    // node at once.
    umockdev_testbed_uevent(testbed_, sysfsPathOf(device.name).c_str(), "add");
    return device;
}

void FakeInputDevices::unplug(const Device& device) {
    const std::string sysfs = sysfsPathOf(device.name);
    // Sent while the testbed still has the device. Once the writer is erased below, send() to it
    // returns false.
    umockdev_testbed_uevent(testbed_, sysfs.c_str(), "remove");
    umockdev_testbed_remove_device(testbed_, sysfs.c_str());
    writers_.erase(device.name);
}

bool FakeInputDevices::send(const Device& device, const InputEvents& events) {
    const auto writer = writers_.find(device.name);
    // Counts this call's events only: 170 at most, or 4080 bytes.
    if (writer == writers_.end() || events.size() > maxUnreadEvents) return false;
    timespec now{};
    // One time for the whole call, so a press and release sent together carry the same stamp.
    clock_gettime(CLOCK_MONOTONIC, &now);
    static_assert(sizeof(input_event) == 24, "the terminal's buffer is counted in events of 24 bytes");
    std::vector<input_event> records;
    for (const InputEvent& e : events) {
        input_event record{};
        record.input_event_sec = now.tv_sec;
        record.input_event_usec = now.tv_nsec / 1000;
        record.type = e.type;
        record.code = e.code;
        record.value = e.value;
        records.push_back(record);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(records.data());
    std::size_t left = records.size() * sizeof(input_event);
    // A write may take only part of the bytes, so the rest is tried again. After a failure some
    // events may already have gone out.
    while (left > 0) {
        const ssize_t n = ::write(writer->second, bytes, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::map<std::string, std::string> FakeInputDevices::childEnvironment() const {
    return {{"UMOCKDEV_DIR", umockdev_testbed_get_root_dir(testbed_)},
            {"LD_PRELOAD", std::string(WHISKORA_UMOCKDEV_GAPS) + ":" + umockdevPreload}};
}

FakeInputDevices::Device FakeInputDevices::create(Kind kind) {
    // Taken before anything can fail, so a number is not used twice. A device whose setup fails is
    // still returned, but has no writer and send() refuses it.
    const int number = nextNumber_++;
    const Device device{"event" + std::to_string(number), "/dev/input/event" + std::to_string(number)};
    const Description description = describe(kind);
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed_, deviceText(description, device.name, firstEventMinor + number).c_str(), &error)) {
        std::fprintf(stderr, "fake device: %s\n", error->message);
        g_error_free(error);
        return device;
    }
    const std::string ioctls = std::string(umockdev_testbed_get_root_dir(testbed_)) + "/" + device.name + ".ioctl";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(ioctls) << ioctlText(description, device.node);
    if (!umockdev_testbed_load_ioctl(testbed_, device.node.c_str(), ioctls.c_str(), &error)) {
        std::fprintf(stderr, "fake device answers: %s\n", error->message);
        g_error_free(error);
        return device;
    }
    writers_[device.name] = umockdev_testbed_get_dev_fd(testbed_, device.node.c_str());
    return device;
}

}  // namespace whiskora::testing
