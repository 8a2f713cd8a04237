/*
 * Drives the evdev input source through fake device nodes and checks two results: how many key
 * presses it counts and whether it reports typing as readable, refused or absent. A test plugs
 * nodes into a temporary folder, starts the source, connects a writing end, sends kernel events,
 * and lets the source process them through wake or drain before it looks at the count. The order
 * matters: a node can be connected only after the source has opened it, so refused or late devices
 * are plugged, started and connected by hand instead of through startWith.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/backends/evdev/FakeDevices.h"

namespace whiskora {
namespace {

using namespace testing;
using Access = whiskora::KeyboardAccess;

using EvdevKeyboard = FakeDevicesTest;

TEST_F(EvdevKeyboard, CountsEachPressOnceButNotItsAutorepeatOrRelease) {
    devices.startWith({{"event0", keyboard}});
    // The run holds 34 key reports: one press of A, 30 repeats (value 2), a release, then B down
    // and up. Only the two events with value 1 may count, hence 2.
    Events typing = key(KEY_A, 1);
    for (int i = 0; i < 30; ++i) typing = typing + key(KEY_A, 2);
    typing = typing + key(KEY_A, 0) + key(KEY_B, 1) + key(KEY_B, 0);
    devices.send("event0", typing);
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), 2u);
}

struct CodeCase {
    const char* name;
    // Kept as a 16-bit number, like the code field of input_event, so that the values just past
    // KEY_MAX fit too.
    std::uint16_t code;
    bool counted;
};

class KeyCodes : public EvdevKeyboard, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(KeyCodes, KeysCountButButtonsDoNot) {
    devices.startWith({{"event0", keyboard}});
    devices.send("event0", key(GetParam().code, 1) + key(GetParam().code, 0));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), GetParam().counted ? 1u : 0u);
}

// Key and button codes interleave in the kernel's numbering, so a single upper limit would not
// tell them apart. MicMute lies just below BTN_0, Ok comes after the first block of buttons, and
// BrightnessMenu sits between the d-pad and the TriggerHappy buttons. Reserved (code 0) and
// KEY_MAX + 1 test both ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Codes, KeyCodes,
    ::testing::Values(CodeCase{"Esc", KEY_ESC, true}, CodeCase{"Space", KEY_SPACE, true},
                      CodeCase{"MicMute", KEY_MICMUTE, true}, CodeCase{"Ok", KEY_OK, true},
                      CodeCase{"BrightnessMenu", KEY_BRIGHTNESS_MENU, true}, CodeCase{"Reserved", KEY_RESERVED, false},
                      CodeCase{"Button0", BTN_0, false}, CodeCase{"LeftButton", BTN_LEFT, false},
                      CodeCase{"GamepadSouth", BTN_SOUTH, false}, CodeCase{"Touch", BTN_TOUCH, false},
                      CodeCase{"DpadUp", BTN_DPAD_UP, false}, CodeCase{"TriggerHappy", BTN_TRIGGER_HAPPY1, false},
                      CodeCase{"PastTheLastKey", KEY_MAX + 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvdevKeyboard, PressesOnEveryKeyboardAddUp) {
    devices.startWith({{"event0", keyboard}, {"event7", keyboard}});
    devices.send("event0", key(KEY_A, 1) + key(KEY_A, 0));
    devices.send("event7", key(KEY_1, 1) + key(KEY_2, 1));
    // Drained, not woken once, so the sum does not depend on how many wake-ups two readable
    // devices take: one press from event0 and two from event7 make 3. The keys on event7 are never
    // released, which must not matter.
    devices.drain();
    EXPECT_EQ(devices.source().keyDownCount(), 3u);
}

TEST_F(EvdevKeyboard, WithNoInputThereIsNothingToWakeFor) {
    devices.startWith({{"event0", keyboard}, {"event1", pointer}});
    EXPECT_FALSE(devices.hasPending());

    devices.send("event0", key(KEY_A, 1));
    ASSERT_TRUE(devices.wake());
    // Had the source left part of the report unread, its descriptor would still be readable and
    // the shell would be woken again for nothing.
    EXPECT_FALSE(devices.hasPending()) << "one wake-up per report";
}

struct Node {
    const char* name;
    DeviceKind kind;
    // The errno that opening the node is scripted to fail with; 0 scripts no failure.
    int openError;
};

struct AccessCase {
    const char* name;
    std::vector<Node> nodes;
    Access access;
    // Devices the source should hold open after the start, pointers included.
    std::size_t opened;
};

// Inside this unnamed namespace the bare name KeyboardAccess now means this fixture and hides
// whiskora::KeyboardAccess, so the expected values are written with the alias Access.
class KeyboardAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(KeyboardAccess, TellsReadingFromRefusedFromAbsent) {
    FakeDevices devices;
    for (const Node& node : GetParam().nodes) {
        devices.plug(node.name, node.kind);
        // Scripted before start(), because the source tries to open the nodes there.
        devices.script(node.name).openError = node.openError;
    }
    // Not startWith: that would also connect each node, and connecting fails for a node the source
    // was refused.
    devices.start();
    EXPECT_EQ(devices.source().keyboardAccess(), GetParam().access);
    EXPECT_EQ(devices.source().isGranted(), GetParam().access == Access::reading);
    EXPECT_EQ(devices.files().openCount(), GetParam().opened);
}

// EACCES and EPERM both mean denied, but ENOENT means the node has gone, so it counts as absent.
// Only keyboards decide the answer: a refused pointer alone gives absent, and an opened pointer
// beside a refused keyboard still gives denied with one file open. One readable keyboard outweighs
// a refused one.
INSTANTIATE_TEST_SUITE_P(
    Devices, KeyboardAccess,
    ::testing::Values(AccessCase{"NoDevices", {}, Access::absent, 0},
                      AccessCase{"KeyboardOpened", {{"event0", keyboard, 0}}, Access::reading, 1},
                      AccessCase{"KeyboardRefused", {{"event0", keyboard, EACCES}}, Access::denied, 0},
                      AccessCase{"KeyboardNotPermitted", {{"event0", keyboard, EPERM}}, Access::denied, 0},
                      AccessCase{"KeyboardGoneBeforeOpening", {{"event0", keyboard, ENOENT}}, Access::absent, 0},
                      AccessCase{"OnlyAPointerRefused", {{"event1", pointer, EACCES}}, Access::absent, 0},
                      AccessCase{"PointerOpenedKeyboardRefused",
                                 {{"event0", keyboard, EACCES}, {"event1", pointer, 0}},
                                 Access::denied,
                                 1},
                      AccessCase{"OneOfTwoKeyboardsOpened",
                                 {{"event0", keyboard, EACCES}, {"event2", keyboard, 0}},
                                 Access::reading,
                                 1},
                      AccessCase{"DeviceOfNoInterestLeftClosed", {{"event3", neither, 0}}, Access::absent, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EvdevKeyboard, NodesOtherThanEventDevicesAreLeftAlone) {
    // These nodes are given kinds the source would otherwise open, so only their names can keep
    // them closed. "event" without a number is not an event device either, and by-id is a folder,
    // as in the real /dev/input.
    devices.plug("mice", pointer);
    devices.plug("mouse0", pointer);
    devices.plug("event", keyboard);
    std::filesystem::create_directory(devices.pathOf("by-id"));
    devices.start();
    EXPECT_EQ(devices.files().openCount(), 0u);
}

TEST_F(EvdevKeyboard, ARefusedKeyboardIsOpenedOncePermissionIsGiven) {
    devices.plug("event0", keyboard);
    devices.script("event0").openError = EACCES;
    devices.start();
    ASSERT_EQ(devices.source().keyboardAccess(), Access::denied);

    // What udev does once the node has its group or ACL: the permissions change.
    devices.script("event0").openError = 0;
    // Changing the script alone gives the source nothing to notice. The node was made with mode
    // 0600, and the change of mode is what makes the source's descriptor readable and has it try
    // again.
    ASSERT_EQ(chmod(devices.pathOf("event0").c_str(), 0660), 0);
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyboardAccess(), Access::reading);
    // Possible only now: while the node was refused, nobody held its reading end.
    devices.connect("event0");
    devices.send("event0", key(KEY_A, 1));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), 1u);
}

TEST_F(EvdevKeyboard, AKeyboardPluggedInLaterCounts) {
    devices.start();
    ASSERT_EQ(devices.source().keyboardAccess(), Access::absent);

    devices.plug("event4", keyboard);
    // The new node itself is the wake-up; no device has written anything yet.
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyboardAccess(), Access::reading);
    devices.connect("event4");
    devices.send("event4", key(KEY_A, 1) + key(KEY_A, 0));
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyDownCount(), 1u);
}

TEST_F(EvdevKeyboard, AnUnpluggedKeyboardIsDroppedQuietlyAndCanComeBack) {
    devices.startWith({{"event0", keyboard}, {"event1", pointer}});
    devices.send("event0", key(KEY_A, 1));
    ASSERT_TRUE(devices.wake());

    devices.unplug("event0");
    // Unplugging closes the writing end and removes the node, two changes that may arrive in
    // separate wake-ups, so the source is drained.
    devices.drain();
    EXPECT_EQ(devices.source().keyboardAccess(), Access::absent);
    EXPECT_EQ(devices.files().openCount(), 1u) << "the pointer stays";
    // A FIFO whose writer has gone stays ready in poll, so a source that kept watching it would be
    // woken without end.
    EXPECT_FALSE(devices.hasPending());

    devices.plug("event0", keyboard);
    ASSERT_TRUE(devices.wake());
    devices.connect("event0");
    devices.send("event0", key(KEY_B, 1));
    ASSERT_TRUE(devices.wake());
    // One press before the unplugging and one after; the same name coming back must not reset the
    // count.
    EXPECT_EQ(devices.source().keyDownCount(), 2u) << "the count goes on";
}

TEST_F(EvdevKeyboard, ARefusedKeyboardUnpluggedIsNoLongerRefused) {
    devices.plug("event0", keyboard);
    devices.script("event0").openError = EACCES;
    devices.start();
    devices.unplug("event0");
    // No writer was ever connected here, so the removal of the node is the only thing that can
    // wake the source.
    ASSERT_TRUE(devices.wake());
    EXPECT_EQ(devices.source().keyboardAccess(), Access::absent);
}

}  // namespace
}  // namespace whiskora
