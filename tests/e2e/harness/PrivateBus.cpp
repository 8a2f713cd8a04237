/*
 * Runs a dbus-daemon on a socket in the given folder and starts dbusmock processes that connect to
 * it. Readiness is found by polling with gdbus, first for the daemon in the constructor and then
 * for each mocked name in mock(). Both polls also stop when the process they wait for has ended,
 * so a failed start is reported without using up the timeout.
 */
#include "tests/e2e/harness/PrivateBus.h"

#include <filesystem>

#include "tests/e2e/harness/Waiting.h"

namespace whiskora::testing {

namespace {

// dbusmock lives in Debian's Python, whatever python3 comes first on the PATH.
constexpr const char* debianPython = "/usr/bin/python3";

}  // namespace

PrivateBus::PrivateBus(const std::string& folder) : folder_(folder) {
    const std::string socket = folder + "/bus";
    address_ = "unix:path=" + socket;
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + address_},
        ChildProcess::Environment{}, folder + "/dbus-daemon.log");
    const bool up = waitUntil([&] {
        // The socket file is looked for first, so gdbus is not run before there is something to
        // connect to; the GetId call then shows that the daemon really answers.
        return daemon_->hasEnded() || (std::filesystem::exists(socket) &&
                                       call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.GetId"));
    });
    // The wait also succeeds when the daemon has ended, so that case is told apart here.
    if (!up || daemon_->hasEnded()) failure_ = "the D-Bus daemon did not start";
}

PrivateBus::~PrivateBus() {
    // The mocks are clients of the daemon and are stopped while it still runs.
    mocks_.clear();
    daemon_.reset();
}

ChildProcess::Environment PrivateBus::environment() const {
    return {{"DBUS_SYSTEM_BUS_ADDRESS", address_}, {"DBUS_SESSION_BUS_ADDRESS", address_}};
}

bool PrivateBus::mock(const std::string& templateName, const std::string& busName) {
    // Kept in mocks_ before the wait, so even a mock that never gets its name lives until the bus
    // is destroyed.
    mocks_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{debianPython, "-m", "dbusmock", "--template", templateName}, environment(),
        folder_ + "/" + templateName + ".log"));
    ChildProcess& started = *mocks_.back();
    return waitUntil([&] {
        if (started.hasEnded()) return true;
        const std::string owned = ChildProcess::output(
            {"gdbus", "call", "--address", address_, "-d", "org.freedesktop.DBus", "-o", "/org/freedesktop/DBus", "-m",
             "org.freedesktop.DBus.NameHasOwner", busName},
            {});
        // gdbus prints the reply as a tuple, "(true,)" or "(false,)", so a search for the word is
        // enough.
        return owned.find("true") != std::string::npos;
    }) && !started.hasEnded();
}

bool PrivateBus::call(const std::string& service, const std::string& path, const std::string& method,
                      const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv{"gdbus", "call", "--address", address_, "-d", service, "-o", path, "-m", method};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return ChildProcess::run(argv, {}) == 0;
}

}  // namespace whiskora::testing
