#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/harness/ChildProcess.h"

namespace whiskora::testing {

// A D-Bus daemon of a test's own, serving as both system and session bus to whoever is given its
// address, with services mocked by python3-dbusmock's templates; everything stops on destruction.
class PrivateBus {
public:
    // The daemon's socket lies in `folder`, which must exist.
    explicit PrivateBus(const std::string& folder);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus is up; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    const std::string& address() const { return address_; }
    // DBUS_SYSTEM_BUS_ADDRESS and DBUS_SESSION_BUS_ADDRESS, both this bus.
    ChildProcess::Environment environment() const;

    // Starts dbusmock's template (logind, gnome_screensaver, notification_daemon) and waits until
    // it owns its name; false if it never did.
    bool mock(const std::string& templateName, const std::string& busName);
    // Calls a method with gdbus, its arguments in GVariant text; true when it succeeded.
    bool call(const std::string& service, const std::string& path, const std::string& method,
              const std::vector<std::string>& arguments = {}) const;

private:
    std::string folder_;
    std::string address_;
    std::string failure_;
    std::unique_ptr<ChildProcess> daemon_;
    std::vector<std::unique_ptr<ChildProcess>> mocks_;
};

}  // namespace whiskora::testing
