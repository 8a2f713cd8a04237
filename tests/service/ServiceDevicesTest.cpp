#include <functional>
#include <linux/input.h>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "backends/service/ServiceConnection.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "tests/service/ServiceForTests.h"

namespace whiskora {
namespace {

using testing::FakeInputDevices;

// The service reading fake devices through libinput, and a client reading every byte it sends.
class ServiceOnFakeDevices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(service.failure(), "");
        connection = ServiceConnection::open(service.socketPath());
        ASSERT_TRUE(connection);
        const std::optional<countswire::Message> welcome = next();
        ASSERT_TRUE(welcome);
        ASSERT_EQ(welcome->kind, countswire::Kind::welcome);
    }

    // The next message (30 s at the most, a safety net only). Reading takes only messages of the
    // exact size whose every byte is a count, a flag or zero: anything else fails the test, so no
    // byte is left where a key code could go.
    std::optional<countswire::Message> next() {
        for (;;) {
            countswire::Message message;
            switch (connection->read(message)) {
            case ServiceConnection::Reading::message:
                return message;
            case ServiceConnection::Reading::nothingYet:
                if (!connection->waitReadable(30000)) return std::nullopt;
                break;
            default:
                ADD_FAILURE() << "the service closed the connection or sent what is not a message";
                return std::nullopt;
            }
        }
    }

    // Reads counts until `done` says so; false if a message was missing or was not counts.
    bool readUntil(const std::function<bool()>& done) {
        while (!done()) {
            const std::optional<countswire::Message> message = next();
            if (!message || message->kind != countswire::Kind::counts) return false;
            keys += message->counts.keyPresses;
            releases += message->counts.leftReleases;
            moved = moved || message->counts.moved;
        }
        return true;
    }
    // Reads counts until this many key presses have come; false if they never did.
    bool keysUntil(std::uint64_t total) { return readUntil([&] { return keys >= total; }) && keys == total; }

    FakeInputDevices devices;
    FakeInputDevices::Device keyboard = devices.add(FakeInputDevices::Kind::keyboard);
    FakeInputDevices::Device mouse = devices.add(FakeInputDevices::Kind::mouse);
    FakeInputDevices::Device touchpad = devices.add(FakeInputDevices::Kind::touchpad);
    testing::ServiceForTests service{devices.childEnvironment()};
    std::optional<ServiceConnection> connection;
    std::uint64_t keys = 0;
    std::uint64_t releases = 0;
    bool moved = false;
};

TEST_F(ServiceOnFakeDevices, EveryPressOfEveryKeyIsCountedAndNoKeyCodeIsSent) {
    // Rounds of 20 presses of the keyboard's first 31 keys (Esc to S) in turn, each read before the
    // next, so that the device's small buffer (about 40 presses) never comes near overflowing.
    constexpr int rounds = 100, perRound = 20;
    int code = KEY_ESC;
    for (int round = 1; round <= rounds; ++round) {
        testing::InputEvents events;
        for (int i = 0; i < perRound; ++i) {
            events = events + testing::keyDown(static_cast<std::uint16_t>(code)) +
                     testing::keyUp(static_cast<std::uint16_t>(code));
            code = code == KEY_S ? KEY_ESC : code + 1;
        }
        ASSERT_TRUE(devices.send(keyboard, events));
        ASSERT_TRUE(keysUntil(static_cast<std::uint64_t>(round * perRound))) << "after round " << round << ": " << keys << " keys\n" << service.log();
    }
    EXPECT_EQ(keys, static_cast<std::uint64_t>(rounds * perRound));
}

TEST_F(ServiceOnFakeDevices, AMoveAndALeftClickAreTold) {
    ASSERT_TRUE(devices.send(mouse, testing::motion(5, 3)));
    ASSERT_TRUE(devices.send(mouse, testing::button(BTN_LEFT, true) + testing::button(BTN_LEFT, false)));
    ASSERT_TRUE(devices.send(keyboard, testing::keyDown(KEY_A) + testing::keyUp(KEY_A)));
    ASSERT_TRUE(keysUntil(1));
    ASSERT_TRUE(readUntil([&] { return releases > 0; }));
    EXPECT_TRUE(moved);
    EXPECT_EQ(releases, 1u);
}

TEST_F(ServiceOnFakeDevices, ATouchpadTapIsALeftClickWheneverTheServiceReadsIt) {
    // libinput makes the tap a click on its own timers, which run out between the service's reads.
    for (std::uint64_t tap = 1; tap <= 3; ++tap) {
        ASSERT_TRUE(devices.send(touchpad, testing::fingerDown(2000, 1200)));
        ASSERT_TRUE(devices.send(touchpad, testing::fingerUp()));
        ASSERT_TRUE(readUntil([&] { return releases >= tap; })) << service.log();
        // A key in between keeps the service reading at its slots when the next tap comes.
        ASSERT_TRUE(devices.send(keyboard, testing::keyDown(KEY_A) + testing::keyUp(KEY_A)));
    }
    ASSERT_TRUE(keysUntil(3));
    EXPECT_EQ(releases, 3u);
}

}  // namespace
}  // namespace whiskora
