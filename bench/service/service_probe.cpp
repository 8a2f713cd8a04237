// Process probe of the input service: its CPU time and memory while a client listens and a fake
// keyboard types 9 keys a second (with a little pointer motion), over SECONDS (default 60).
// The fake devices run the service under umockdev's preload, which adds its own cost to every
// device call and its libraries to the memory; with --scripted the same events come through the
// test service's FIFO instead, with neither umockdev nor libinput: the service's own share.
// Prints figures; asserts nothing. Usage: service_probe [SECONDS] [--scripted]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <linux/input.h>
#include <sstream>
#include <string>
#include <thread>

#include "backends/service/ServiceConnection.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "tests/service/ServiceForTests.h"

namespace {

using namespace whiskora;
using Clock = std::chrono::steady_clock;

// CPU nanoseconds of every thread of the process (schedstat: time on a CPU).
long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
    stat >> total;
    return total;
}

// A field of /proc/PID/status in kB (VmRSS, VmHWM).
long statusKilobytes(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// Reads whatever the service has sent; the key presses in it.
std::uint64_t drain(ServiceConnection& connection) {
    std::uint64_t keys = 0;
    countswire::Message message;
    while (connection.read(message) == ServiceConnection::Reading::message) keys += message.counts.keyPresses;
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::stoi(argv[1]) : 60;
    const bool scripted = argc > 2 && std::string(argv[2]) == "--scripted";
    testing::FakeInputDevices devices;
    const auto keyboard = devices.add(testing::FakeInputDevices::Kind::keyboard);
    const auto mouse = devices.add(testing::FakeInputDevices::Kind::mouse);
    testing::ServiceForTests service(scripted ? std::nullopt : std::optional(devices.childEnvironment()));
    std::optional<ServiceConnection> connection = ServiceConnection::open(service.socketPath());
    if (!service.failure().empty() || !connection) {
        std::fprintf(stderr, "the service did not start: %s\n", service.failure().c_str());
        return 1;
    }
    const pid_t pid = service.pid();
    // Settled: a second after the start.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    drain(*connection);

    const long long cpu0 = cpuNanoseconds(pid);
    const auto start = Clock::now();
    std::uint64_t sent = 0, counted = 0;
    for (auto next = start; next < start + std::chrono::seconds(seconds); next += std::chrono::microseconds(1'000'000 / 9)) {
        std::this_thread::sleep_until(next);
        if (scripted) {
            service.write(sent % 3 == 0 ? "keys 1\nmove 2 1\n" : "keys 1\n");
        } else {
            devices.send(keyboard, testing::keyDown(KEY_A) + testing::keyUp(KEY_A));
            if (sent % 3 == 0) devices.send(mouse, testing::motion(2, 1));
        }
        ++sent;
        counted += drain(*connection);
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const long long cpu1 = cpuNanoseconds(pid);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    counted += drain(*connection);

    std::printf("%s: ", scripted ? "scripted events" : "fake devices under umockdev");
    std::printf("service at 9 keys/s over %.1f s: %llu keys sent, %llu counted\n", elapsed,
                static_cast<unsigned long long>(sent), static_cast<unsigned long long>(counted));
    std::printf("cpu: %.3f ms, %.4f %% of a core\n", (cpu1 - cpu0) / 1e6, (cpu1 - cpu0) / 1e9 / elapsed * 100);
    std::printf("rss: %ld kB now, %ld kB at most\n", statusKilobytes(pid, "VmRSS"), statusKilobytes(pid, "VmHWM"));
    return 0;
}
