/*
 * Checks SessionPresence and BusyDesktop against services mocked on one private D-Bus. The suite
 * starts the bus and its mocks once and points the process environment at them before a test
 * builds the object it watches. A test then changes the state of a mock with bus->call and runs
 * the Qt loop in waitUntil until the callbacks have recorded the expected sequence. The mocks
 * outlive the single test, so each one ends by putting back the unlocked, awake or inactive state
 * it found.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QApplication>
#include <QWidget>

#include "shell/platform/BusyDesktop.h"
#include "shell/platform/SessionPresence.h"
#include "tests/e2e/harness/PrivateBus.h"

namespace whiskora {
namespace {

using testing::PrivateBus;

const std::string logind = "org.freedesktop.login1";
// The path belongs to the session id: "c1" here, in the AddSession call and in XDG_SESSION_ID have
// to agree.
const std::string session = "/org/freedesktop/login1/session/c1";

// The condition is looked at before the deadline, so one that already holds succeeds without
// processing events. Callers compare whole vectors: one report too many makes equality
// unreachable, and the wait ends in false after 30 seconds.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents returns at once when nothing is pending; the pause keeps the wait from
        // spinning.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// logind, GNOME's screen saver and a notification server, mocked on a bus of the suite's own that
// the program takes for both its system and its session bus; the session is "c1".
class PresenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::filesystem::temp_directory_path() / "whiskora-presence-XXXXXX";
        // mkdtemp overwrites the X's in place, so it needs a writable copy of the path.
        std::string pattern = folder.string();
        folder = mkdtemp(pattern.data());
        bus = new PrivateBus(folder.string());
        // Leaves mocked false; SetUp then fails each test with the bus's own message.
        if (!bus->failure().empty()) return;
        // Has to come before a test makes its presence, and replaces the values of the desktop the
        // tests were started from.
        for (const auto& [name, value] : bus->environment()) setenv(name.c_str(), value.c_str(), 1);
        setenv("XDG_SESSION_ID", "c1", 1);
        // The chain stops at the first failure, and the session is added last because the logind
        // mock must be running to take the call.
        mocked = bus->mock("logind", logind) && bus->mock("gnome_screensaver", "org.gnome.ScreenSaver") &&
                 bus->mock("notification_daemon", "org.freedesktop.Notifications") &&
                 bus->call(logind, "/org/freedesktop/login1", "org.freedesktop.DBus.Mock.AddSession",
                           {"c1", "seat0", "1000", "cat", "true"});
    }

    static void TearDownTestSuite() {
        delete bus;
        std::filesystem::remove_all(folder);
    }

    void SetUp() override {
        // Asked before mocked, which is also false when the bus failed and would give the less
        // useful message.
        ASSERT_TRUE(bus->failure().empty()) << bus->failure();
        ASSERT_TRUE(mocked) << "dbusmock did not start";
    }

    // The callbacks write into the fixture, so the presence must not outlive it; the tests hold it
    // in a local, which goes first.
    std::unique_ptr<SessionPresence> watch() {
        return std::make_unique<SessionPresence>(SessionPresence::Callbacks{
            .away = [this](bool away) { aways.push_back(away); },
            .slept = [this](double seconds) { slept.push_back(seconds); },
        });
    }

    bool sessionCall(const std::string& method, const std::vector<std::string>& arguments = {}) {
        return bus->call(logind, session, "org.freedesktop.login1.Session." + method, arguments);
    }

    // Kept in order of arrival, and empty at the start of a test because gtest builds a new
    // fixture for each.
    std::vector<bool> aways;
    std::vector<double> slept;

    static inline std::filesystem::path folder;
    static inline PrivateBus* bus = nullptr;
    static inline bool mocked = false;
};

TEST_F(PresenceTest, TheSessionIsAwayWhileLogindSaysItIsLocked) {
    // Locked before the program looks: read at start.
    ASSERT_TRUE(sessionCall("SetLockedHint", {"true"}));
    const auto presence = watch();
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true}; }));
    ASSERT_TRUE(sessionCall("SetLockedHint", {"false"}));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true, false}; }));
    // The Lock and Unlock signals, for lockers that leave the hint alone.
    ASSERT_TRUE(sessionCall("Lock"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true, false, true}; }));
    ASSERT_TRUE(sessionCall("Unlock"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true, false, true, false}; }));
}

TEST_F(PresenceTest, SleepIsAnAbsenceAndItsLengthIsToldOnWaking) {
    const auto presence = watch();
    // EmitSignal takes the interface, the signal name, the signature and the arguments as an array
    // of variants: "true" becomes [<true>].
    const auto emitSleep = [&](const char* sleeping) {
        return bus->call(logind, "/org/freedesktop/login1", "org.freedesktop.DBus.Mock.EmitSignal",
                         {"org.freedesktop.login1.Manager", "PrepareForSleep", "b", std::string("[<") + sleeping + ">]"});
    };
    ASSERT_TRUE(emitSleep("true"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true}; }));
    // Going to sleep must not report a length yet; that comes with the signal that ends the sleep.
    EXPECT_TRUE(slept.empty());
    ASSERT_TRUE(emitSleep("false"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true, false}; }));
    // No further waiting here: the length must be recorded by the time the return is. The
    // assertion also guards the index below.
    ASSERT_EQ(slept.size(), 1u);
    // Not suspended for real: the two clocks agree.
    EXPECT_NEAR(slept[0], 0.0, 0.5);
}

TEST_F(PresenceTest, TheScreenSaverMakesTheSessionAway) {
    // The lock hint stays false throughout, so the screen saver alone has to bring about both
    // changes.
    const auto presence = watch();
    const auto setActive = [&](const char* active) {
        return bus->call("org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver.SetActive", {active});
    };
    ASSERT_TRUE(setActive("true"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true}; }));
    ASSERT_TRUE(setActive("false"));
    EXPECT_TRUE(waitUntil([&] { return aways == std::vector<bool>{true, false}; }));
}

TEST_F(PresenceTest, DoNotDisturbMakesTheDesktopBusyWhereTheServerOffersIt) {
    QWidget panel;
    // Declared before the desktop, whose callback writes to it, and so destroyed after it.
    std::vector<bool> busy;
    // A server without the property: nothing is busy.
    BusyDesktop desktop(panel, [&](bool b) { busy.push_back(b); });
    const std::string notifications = "org.freedesktop.Notifications";
    const std::string path = "/org/freedesktop/Notifications";
    // The property appears as false after the desktop was built. That must not be reported as a
    // change, since the first entry expected below is true.
    ASSERT_TRUE(bus->call(notifications, path, "org.freedesktop.DBus.Mock.AddProperty",
                          {notifications, "Inhibited", "<false>"}));
    ASSERT_TRUE(bus->call(notifications, path, "org.freedesktop.DBus.Mock.UpdateProperties",
                          {notifications, "{'Inhibited': <true>}"}));
    EXPECT_TRUE(waitUntil([&] { return busy == std::vector<bool>{true}; }));
    ASSERT_TRUE(bus->call(notifications, path, "org.freedesktop.DBus.Mock.UpdateProperties",
                          {notifications, "{'Inhibited': <false>}"}));
    EXPECT_TRUE(waitUntil([&] { return busy == std::vector<bool>{true, false}; }));
}

}  // namespace
}  // namespace whiskora
