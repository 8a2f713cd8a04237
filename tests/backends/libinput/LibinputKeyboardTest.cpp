/*
 * Checks the libinput source's count of key presses, its answer on keyboard access, and the advice
 * to the user that follows from that answer. Devices are added before open() or plugged in
 * afterwards, events are sent to them, and readUntil waits for a condition on the source. Since
 * such a wait can end as soon as its condition holds, exact counts need a further press or a final
 * equality check. The access cases pass the opened source through chooseInputSource, so the source
 * and the choice made from it are tested together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <linux/input-event-codes.h>
#include <unistd.h>

#include "input/InputSourceChoice.h"
#include "tests/backends/libinput/LibinputTesting.h"

namespace whiskora {
namespace {

using testing::FakeInputDevices;
using Kind = FakeInputDevices::Kind;
using testing::keyDown;
using testing::keyRepeat;
using testing::keyUp;

class LibinputKeyboard : public testing::FakeDevicesTest {};

TEST_F(LibinputKeyboard, CountsEachPressOnceButNotItsAutorepeatOrRelease) {
    const auto keyboard = devices.add(Kind::keyboard);
    open();
    ASSERT_EQ(source->keyDownCount(), 0u);
    ASSERT_TRUE(devices.send(keyboard, keyDown(KEY_A) + keyRepeat(KEY_A) + keyRepeat(KEY_A) + keyRepeat(KEY_A) +
                                           keyUp(KEY_A) + keyDown(KEY_B) + keyUp(KEY_B)));
    // This wait can end at the press of B, before its release has been read, so it cannot show
    // that nothing extra was counted.
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() >= 2; }));
    // A marker press: everything sent before it has been handled once it is counted.
    ASSERT_TRUE(devices.send(keyboard, keyDown(KEY_C) + keyUp(KEY_C)));
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() >= 3; }));
    // A and B make 2 and the marker C makes 3. A repeat or release wrongly counted earlier would
    // push the total above that.
    EXPECT_EQ(source->keyDownCount(), 3u);
}

// As many presses as the fake device holds unread, over and over.
TEST_F(LibinputKeyboard, AFloodOfPressesIsCountedExactly) {
    const auto keyboard = devices.add(Kind::keyboard);
    open();
    // A round sends only a fraction of what the device can hold unread, and the next one waits
    // until the count has caught up, so no press is lost to a full buffer.
    constexpr unsigned rounds = 50, pressesPerRound = FakeInputDevices::maxUnreadEvents / 4;
    for (unsigned round = 1; round <= rounds; ++round) {
        testing::InputEvents burst;
        for (unsigned i = 0; i < pressesPerRound; ++i) burst = burst + keyDown(KEY_SPACE) + keyUp(KEY_SPACE);
        ASSERT_TRUE(devices.send(keyboard, burst));
        // The target is the running total: in round 3 the count must reach 3 * pressesPerRound.
        ASSERT_TRUE(readUntil([&] { return source->keyDownCount() >= round * pressesPerRound; }));
    }
    // The waits above accept too many presses; only this equality catches one counted twice.
    EXPECT_EQ(source->keyDownCount(), rounds * pressesPerRound);
}

TEST_F(LibinputKeyboard, KeysLeaveNoTraceInTheLog) {
    // Whatever libinput would log goes where the program's errors go.
    std::FILE* log = std::tmpfile();
    ASSERT_NE(log, nullptr);
    // Keeps the real standard error, so that it can be put back once the source is gone.
    const int standardError = dup(STDERR_FILENO);
    dup2(fileno(log), STDERR_FILENO);
    const auto keyboard = devices.add(Kind::keyboard);
    open();
    // The results are kept and asserted later: an ASSERT failing here would leave the test at
    // once, with standard error still going to the temporary file for every test after it.
    const bool sent = devices.send(keyboard, keyDown(KEY_P) + keyUp(KEY_P) + keyDown(KEY_W) + keyUp(KEY_W));
    const bool read = readUntil([&] { return source->keyDownCount() == 2; });
    // Closed while the log is still in place, so messages written during the shutdown are caught
    // too.
    source.reset();
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    ASSERT_TRUE(sent && read);
    // After dup2 both descriptors share one file offset, so anything written to standard error has
    // moved the position of this stream away from 0.
    EXPECT_EQ(std::ftell(log), 0L) << "something was written about the devices or their keys";
    std::fclose(log);
}

TEST_F(LibinputKeyboard, AKeyboardPluggedInLaterCountsAndOneUnpluggedIsDroppedQuietly) {
    open();
    EXPECT_EQ(source->keyboardAccess(), KeyboardAccess::absent);
    const auto first = devices.plugIn(Kind::keyboard);
    ASSERT_TRUE(readUntil([&] { return source->keyboardAccess() == KeyboardAccess::reading; }));
    ASSERT_TRUE(devices.send(first, keyDown(KEY_A) + keyUp(KEY_A)));
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() == 1; }));

    devices.unplug(first);
    // Waiting for absent first matters: otherwise the next wait for reading could be met by the
    // old keyboard's state before the new one was noticed.
    ASSERT_TRUE(readUntil([&] { return source->keyboardAccess() == KeyboardAccess::absent; }));
    const auto second = devices.plugIn(Kind::keyboard);
    ASSERT_TRUE(readUntil([&] { return source->keyboardAccess() == KeyboardAccess::reading; }));
    ASSERT_TRUE(devices.send(second, keyDown(KEY_A) + keyUp(KEY_A)));
    // The second keyboard's press adds to the first one's, 1 + 1, so the count belongs to the
    // source and not to a device.
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() == 2; }));
}

TEST_F(LibinputKeyboard, AKeyboardRemovedWithEventsUnreadIsDroppedQuietly) {
    const auto going = devices.add(Kind::keyboard);
    const auto staying = devices.add(Kind::keyboard);
    open();
    ASSERT_TRUE(devices.send(going, keyDown(KEY_A) + keyUp(KEY_A) + keyDown(KEY_B)));
    devices.unplug(going);
    ASSERT_TRUE(devices.send(staying, keyDown(KEY_Z) + keyUp(KEY_Z)));
    // Whatever of the vanished keyboard's presses came through, the other one's press is counted.
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() >= 1 && source->keyboardAccess() == KeyboardAccess::reading; }));
    const std::uint32_t counted = source->keyDownCount();
    // At most the two presses of the removed keyboard, A and B, and the one Z of the other. How
    // many of the two are still read depends on timing, so no exact number is asked for.
    EXPECT_LE(counted, 3u);
    ASSERT_TRUE(devices.send(staying, keyDown(KEY_Z) + keyUp(KEY_Z)));
    ASSERT_TRUE(readUntil([&] { return source->keyDownCount() == counted + 1; }));
}

// Which devices there are, and which of their nodes the kernel refuses to open; what is then seen
// of typing, and what the program says about it.
struct AccessCase {
    const char* name;
    std::vector<Kind> kinds;
    std::set<std::string> refused;  // nodes, /dev/input/event1 for the first device
    // The first device goes after the source has looked at it.
    bool unplugFirst;
    KeyboardAccess access;
    // The exact text the user should be shown; empty when typing can be read.
    const char* howToGrant;
};

// Compared with the program's message as a whole, so a change of wording there has to be made here
// too.
constexpr const char* inputGroupLine = "On Wayland, typing in other programs is read from /dev/input, which needs the input "
                                       "group: run \"sudo usermod -aG input $USER\", then log in again.";
constexpr const char* noKeyboardLine = "On Wayland, typing in other programs is read from /dev/input, where no keyboard "
                                       "was found.";

// Combines the fake devices with the parameter, since open() and source come from the fixture.
class LibinputKeyboardAccess : public testing::FakeDevicesTest, public ::testing::WithParamInterface<AccessCase> {};

TEST_P(LibinputKeyboardAccess, TellsReadingFromRefusedFromAbsent) {
    const AccessCase& c = GetParam();
    std::vector<FakeInputDevices::Device> added;
    for (const Kind kind : c.kinds) added.push_back(devices.add(kind));
    // Handed to chooseInputSource as its way to open the devices. It captures by reference and
    // gives the fixture's source away, so after it has run the source is to be found in
    // chosen.source.
    const auto opening = [&] {
        open(c.refused);
        // front() needs a first device, so a case may set unplugFirst only if its kinds are not
        // empty.
        if (c.unplugFirst) devices.unplug(added.front());
        // Asked before the source is moved into the result, and with no reading between the
        // unplugging and the question, so the answer itself has to take account of the missing
        // device.
        const KeyboardAccess access = source->keyboardAccess();
        return DeviceOpening{std::move(source), access};
    };
    const ChosenInput chosen = chooseInputSource(SessionKind::wayland, [] { return XInputOpening{}; }, opening);
    EXPECT_EQ(chosen.permission.granted, c.access == KeyboardAccess::reading);
    EXPECT_EQ(chosen.permission.howToGrant, c.howToGrant);
    // Holds for denied and absent as well, even with no devices at all: lacking a keyboard must
    // not cost the program its source.
    ASSERT_TRUE(chosen.source) << "pointer and buttons are still read";
}

// The refused node is always event1, the first kind listed. In OnlyAMouseRefused that is the
// mouse, so the keyboard on event2 is still read and no advice is given. In the last case the
// refused keyboard is gone when access is asked, so the answer changes from denied to absent, and
// the line about the input group gives way to the one saying no keyboard was found.
INSTANTIATE_TEST_SUITE_P(
    Cases, LibinputKeyboardAccess,
    ::testing::Values(AccessCase{"AKeyboardIsRead", {Kind::keyboard}, {}, false, KeyboardAccess::reading, ""},
                      AccessCase{"AKeyboardRefused", {Kind::keyboard}, {"/dev/input/event1"}, false, KeyboardAccess::denied,
                                 inputGroupLine},
                      AccessCase{"ARefusedKeyboardBesideAMouseRead", {Kind::keyboard, Kind::mouse}, {"/dev/input/event1"},
                                 false, KeyboardAccess::denied, inputGroupLine},
                      AccessCase{"OnlyAMouseRefused", {Kind::mouse, Kind::keyboard}, {"/dev/input/event1"}, false,
                                 KeyboardAccess::reading, ""},
                      AccessCase{"NoKeyboardAtAll", {Kind::mouse, Kind::touchpad}, {}, false, KeyboardAccess::absent,
                                 noKeyboardLine},
                      AccessCase{"NothingAtAll", {}, {}, false, KeyboardAccess::absent, noKeyboardLine},
                      AccessCase{"ARefusedKeyboardUnpluggedSince", {Kind::keyboard, Kind::mouse},
                                 {"/dev/input/event1"}, true, KeyboardAccess::absent, noKeyboardLine}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace whiskora
