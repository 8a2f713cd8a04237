/*
 * Checks how input devices are told apart as keyboard, pointer, both or neither. The table-driven
 * test feeds capability texts straight to parseCapabilities and classify. The last test writes the
 * same kind of text into a temporary folder laid out like sysfs and asks the classifier made for
 * that folder, so file reading is covered as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "backends/evdev/DeviceClassifier.h"
#include "tests/backends/evdev/DeviceKinds.h"
#include "tests/backends/evdev/TemporaryFolder.h"

namespace whiskora {
namespace {

// Capability texts as sysfs shows them for devices of these kinds on a 64-bit kernel.
struct DeviceCase {
    // Becomes part of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    CapabilityTexts texts;
    DeviceKind kind;
};

using testing::keyboard;
using testing::neither;
using testing::pointer;

// The leading :: is needed: inside whiskora, plain testing means whiskora::testing, the helpers'
// namespace.
class Classification : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(Classification, FollowsUdevsRules) {
    EXPECT_EQ(classify(parseCapabilities(GetParam().texts)), GetParam().kind);
}

// The two answers are independent, so one node can be keyboard and pointer at once. Several of the
// neither cases have keys or absolute axes too, which shows that having some is not enough.
// Malformed, oversized and empty texts must also end as neither.
INSTANTIATE_TEST_SUITE_P(
    Devices, Classification,
    ::testing::Values(
        DeviceCase{"LaptopKeyboard",
                   {"120013", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe", "0", "0", "0"},
                   keyboard},
        DeviceCase{"UsbMouse", {"17", "70000 0 0 0 0", "903", "0", "0"}, pointer},
        DeviceCase{"Touchpad", {"b", "e520 10000 0 0 0 0", "0", "660800011000003", "5"}, pointer},
        DeviceCase{"PointingStick", {"7", "70000 0 0 0 0", "3", "0", "21"}, pointer},
        DeviceCase{"VirtualMachineAbsoluteMouse", {"f", "70000 0 0 0 0", "0", "3", "0"}, pointer},
        DeviceCase{"PowerButton", {"3", "10000000000000 0", "0", "0", "0"}, neither},
        DeviceCase{"BrightnessKeys", {"3", "3e000b00000000 0 0 0", "0", "0", "0"}, neither},
        DeviceCase{"Touchscreen", {"b", "400 0 0 0 0 0", "0", "261800000000003", "2"}, neither},
        DeviceCase{"PenTablet", {"b", "1c03 0 0 0 0 0", "0", "f000003", "1"}, neither},
        DeviceCase{"Gamepad", {"20000b", "7cdb000000000000 0 0 0 0", "0", "3003f", "0"}, neither},
        DeviceCase{"Accelerometer", {"9", "0", "0", "7", "40"}, neither},
        DeviceCase{"KeyboardWithATouchpadInOneNode",
                   {"12001b", "e520 10000 0 0 feffffdfffefffff fffffffffffffffe", "0", "660800011000003", "5"},
                   {true, true}},
        DeviceCase{"Garbage", {"zz", "-1 0x12 ffffffffffffffffffffffff", "\x01", "", "not hex"}, neither},
        DeviceCase{"Nothing", {"", "", "", "", ""}, neither}),
    [](const auto& info) { return std::string(info.param.name); });

// The last hex word holds the lowest bits. Its lower half is 7ffffffe in the first text, which
// clears bit 31 and nothing else of the range, and fffffffe in the second, which sets bits 1 to
// 31.
TEST(Classification, AKeyboardHasEveryKeyFromEscToS) {
    // The laptop keyboard without KEY_S (bit 31).
    EXPECT_FALSE(classify(parseCapabilities({"120013", "402000000 3803078f800d001 feffffdfffefffff ffffffff7ffffffe",
                                             "0", "0", "0"}))
                     .keyboard);
    // Esc to S, bits 1 to 31, is all it takes.
    EXPECT_TRUE(classify(parseCapabilities({"3", "fffffffe", "0", "0", "0"})).keyboard);
}

TEST(SysfsClassifier, ReadsTheDevicesCapabilitiesAndProperties) {
    testing::TemporaryFolder sys;
    const auto write = [&](const std::string& path, const std::string& text) {
        // An ofstream does not create folders, so the parents must exist first.
        std::filesystem::create_directories(std::filesystem::path(sys.path() + "/" + path).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the classifier reads it.
        std::ofstream(sys.path() + "/" + path) << text << "\n";
    };
    write("event0/device/capabilities/ev", "120013");
    write("event0/device/capabilities/key", "402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe");
    // Finger tools on absolute axes, with no buttons: a touchpad unless the properties say the
    // surface is the screen itself.
    for (const char* name : {"event3", "event4"}) {
        write(std::string(name) + "/device/capabilities/ev", "b");
        write(std::string(name) + "/device/capabilities/key", "e520 0 0 0 0 0");
        write(std::string(name) + "/device/capabilities/abs", "660800011000003");
    }
    // The two nodes are otherwise identical, so the properties alone decide: 1 gives a pointer, 2
    // gives neither.
    write("event3/device/properties", "1");
    write("event4/device/properties", "2");

    const DeviceClassifier classifier = sysfsDeviceClassifier(sys.path());
    // No rel, abs or properties text was written for this device, and it still counts as a
    // keyboard.
    EXPECT_EQ(classifier("event0"), keyboard);
    EXPECT_EQ(classifier("event3"), pointer);
    EXPECT_EQ(classifier("event4"), neither);
    EXPECT_EQ(classifier("event9"), neither) << "a device sysfs knows nothing of";
}

}  // namespace
}  // namespace whiskora
