/*
 * Prepares a folder with the seat file and the FIFO, then runs the service as a child process and
 * waits for its log to say it is serving. Each step that fails leaves its reason in `failure_`,
 * and the constructor stops there.
 */
#include "tests/service/ServiceForTests.h"

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "harness/Waiting.h"
#include "tests/service/FileSeatUser.h"

namespace whiskora::testing {

ServiceForTests::ServiceForTests(std::optional<ChildProcess::Environment> devices) : devices_(std::move(devices)) {
    if (folder_.path().empty()) {
        failure_ = "no folder for the service";
        return;
    }
    // Other users' programs must reach the socket to be refused.
    chmod(folder_.path().c_str(), 0755);
    if (mkdir((folder_.path() + "/seat").c_str(), 0755) != 0) {
        failure_ = "no folder for the seat's user";
        return;
    }
    FileSeatUser::write(seatFile_, getuid());
    if (mkfifo(fifo_.c_str(), 0600) != 0) {
        failure_ = "no FIFO for the device events";
        return;
    }
    start();
}

// Members go in reverse order of declaration, so `process_` is released before `folder_`, which
// holds its files.
ServiceForTests::~ServiceForTests() = default;

bool ServiceForTests::start() {
    ChildProcess::Environment environment = devices_.value_or(ChildProcess::Environment{});
    if (devices_) {
        // Under umockdev's preload AddressSanitizer's runtime is not the first library, which is
        // fine for a program linked with it.
        const char* asan = std::getenv("ASAN_OPTIONS");
        environment["ASAN_OPTIONS"] = std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0";
    }
    // The new process is made before the old pointer is replaced, so call `stop()` first when
    // restarting.
    process_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{SERVICE_FOR_TESTS, seatFile_, devices_ ? "--devices" : fifo_, "--socket", socketPath_},
        environment, logPath_);
    const bool serving = waitUntil([&] { return log().find("serving") != std::string::npos; });
    failure_ = serving ? "" : "the service did not start: " + log();
    return serving;
}

// Opening a FIFO for writing waits until some process has it open for reading, so the service must
// be running on the FIFO and not on devices.
void ServiceForTests::write(const std::string& lines) const { std::ofstream(fifo_) << lines << std::flush; }

}  // namespace whiskora::testing
