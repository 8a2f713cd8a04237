#pragma once

#include <memory>
#include <optional>
#include <string>

#include "harness/ChildProcess.h"
#include "tests/service/TemporaryFolder.h"

namespace whiskora::testing {

// The input service run as its own process for a test (service_for_tests): its socket, the file
// naming the seat's active user (the test's own uid to begin with) and the FIFO its device events
// are written into, all in a folder of the test's that other users may enter.
class ServiceForTests {
public:
    // With `devices`, the service reads the input devices of seat0, under this environment
    // (FakeInputDevices::childEnvironment()), in place of the FIFO.
    explicit ServiceForTests(std::optional<ChildProcess::Environment> devices = std::nullopt);
    ~ServiceForTests();

    // Empty once the service is serving; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    const std::string& socketPath() const { return socketPath_; }
    const std::string& seatFile() const { return seatFile_; }
    // The FIFO the device events are written into.
    const std::string& eventsPath() const { return fifo_; }
    std::string log() const { return fileText(logPath_); }
    pid_t pid() const { return process_ ? process_->pid() : -1; }

    // Device events, as ScriptedFeed reads them.
    void write(const std::string& lines) const;
    void stop() { process_.reset(); }
    // Starts it again (or for the first time); whether it serves.
    bool start();

private:
    TemporaryFolder folder_;
    std::string socketPath_ = folder_.path() + "/input.socket";
    // In a folder of its own: the service watches the file's folder, and writes to the FIFO beside
    // it would wake the service for nothing.
    std::string seatFile_ = folder_.path() + "/seat/active-uid";
    std::string fifo_ = folder_.path() + "/events";
    std::string logPath_ = folder_.path() + "/service.log";
    const std::optional<ChildProcess::Environment> devices_;
    std::unique_ptr<ChildProcess> process_;
    std::string failure_;
};

}  // namespace whiskora::testing
