// Process probe of the input service: its CPU time, wake-ups and memory while a client listens and
// a fake keyboard types 9 keys a second (each released 80 ms after its press, as fingers do), with
// a little pointer motion, over SECONDS (default 60) per run.
// Beside the service, over the same window, runs a reference process that wakes 10 times a second
// and does nothing: the cheapest a process woken that often can be on this machine, against which
// the service's CPU is given as a ratio.
// The fake devices run the service under umockdev's preload, which adds its libraries to the
// memory (reads of the fake nodes go straight to the kernel); with --scripted the same events come
// through the test service's FIFO instead, with neither umockdev nor libinput.
// Prints figures; asserts nothing. Usage: service_probe [SECONDS] [--scripted] [--runs N]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <linux/input.h>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "backends/service/ServiceConnection.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"
#include "tests/service/ServiceForTests.h"

namespace {

using namespace whiskora;
using Clock = std::chrono::steady_clock;

constexpr auto keyPeriod = std::chrono::microseconds(1'000'000 / 9);
constexpr auto keyHeld = std::chrono::milliseconds(80);

// A number from a line "FIELD: N" (or "FIELD N") of a /proc file; -1 when missing.
long long procField(const std::string& path, const std::string& field) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(field, 0) == 0 && line.size() > field.size() && (line[field.size()] == ':' || line[field.size()] == ' ')) {
            return std::stoll(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// What the scheduler has counted for every thread of a process.
struct Usage {
    long long cpuNanoseconds = 0;
    long long voluntarySwitches = 0;
};

Usage usage(pid_t pid) {
    Usage total;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        long long onCpu = 0;
        std::ifstream(task.path() / "schedstat") >> onCpu;
        total.cpuNanoseconds += onCpu;
        total.voluntarySwitches += procField(task.path() / "status", "voluntary_ctxt_switches");
    }
    return total;
}

// The floor: a process that wakes every 0.1 s and goes back to sleep.
class TenHertzReference {
public:
    TenHertzReference() : pid_(fork()) {
        if (pid_ != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        timespec next{};
        clock_gettime(CLOCK_MONOTONIC, &next);
        for (;;) {
            next.tv_nsec += 100'000'000;
            if (next.tv_nsec >= 1'000'000'000) {
                next.tv_nsec -= 1'000'000'000;
                ++next.tv_sec;
            }
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        }
    }
    ~TenHertzReference() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    TenHertzReference(const TenHertzReference&) = delete;
    TenHertzReference& operator=(const TenHertzReference&) = delete;
    pid_t pid() const { return pid_; }

private:
    const pid_t pid_;
};

// Reads whatever the service has sent; the key presses in it.
std::uint64_t drain(ServiceConnection& connection) {
    std::uint64_t keys = 0;
    countswire::Message message;
    while (connection.read(message) == ServiceConnection::Reading::message) keys += message.counts.keyPresses;
    return keys;
}

struct Run {
    double seconds = 0;
    std::uint64_t sent = 0, counted = 0;
    Usage service, reference;
    long long rssKilobytes = 0, pssKilobytes = 0;

    double percentOfACore(const Usage& usage) const { return usage.cpuNanoseconds / 1e9 / seconds * 100; }
    double wakesPerSecond(const Usage& usage) const { return usage.voluntarySwitches / seconds; }
};

Usage since(const Usage& before, const Usage& after) {
    return {after.cpuNanoseconds - before.cpuNanoseconds, after.voluntarySwitches - before.voluntarySwitches};
}

std::optional<Run> measure(int seconds, bool scripted, testing::FakeInputDevices& devices,
                           const testing::FakeInputDevices::Device& keyboard, const testing::FakeInputDevices::Device& mouse) {
    TenHertzReference reference;
    testing::ServiceForTests service(scripted ? std::nullopt : std::optional(devices.childEnvironment()));
    std::optional<ServiceConnection> connection = ServiceConnection::open(service.socketPath());
    if (reference.pid() < 0 || !service.failure().empty() || !connection) {
        std::fprintf(stderr, "the service did not start: %s\n", service.failure().c_str());
        return std::nullopt;
    }
    const pid_t pid = service.pid();
    // Settled: a second after the start.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    drain(*connection);

    Run run;
    const Usage service0 = usage(pid), reference0 = usage(reference.pid());
    const auto start = Clock::now();
    for (auto press = start; press < start + std::chrono::seconds(seconds); press += keyPeriod) {
        std::this_thread::sleep_until(press);
        if (scripted) {
            service.write(run.sent % 3 == 0 ? "keys 1\nmove 2 1\n" : "keys 1\n");
        } else {
            devices.send(keyboard, testing::keyDown(KEY_A));
            if (run.sent % 3 == 0) devices.send(mouse, testing::motion(2, 1));
        }
        ++run.sent;
        run.counted += drain(*connection);
        std::this_thread::sleep_until(press + keyHeld);
        if (scripted) {
            service.write("keyup\n");
        } else {
            devices.send(keyboard, testing::keyUp(KEY_A));
        }
        run.counted += drain(*connection);
    }
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.service = since(service0, usage(pid));
    run.reference = since(reference0, usage(reference.pid()));
    const std::string proc = "/proc/" + std::to_string(pid);
    run.rssKilobytes = procField(proc + "/status", "VmRSS");
    run.pssKilobytes = procField(proc + "/smaps_rollup", "Pss");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    run.counted += drain(*connection);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 60, runs = 1;
    bool scripted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--scripted") {
            scripted = true;
        } else if (argument == "--runs" && i + 1 < argc) {
            runs = std::stoi(argv[++i]);
        } else {
            seconds = std::stoi(argument);
        }
    }
    testing::FakeInputDevices devices;
    const auto keyboard = devices.add(testing::FakeInputDevices::Kind::keyboard);
    const auto mouse = devices.add(testing::FakeInputDevices::Kind::mouse);

    std::printf("%s: the service at 9 keys/s, %d s a run, beside a process woken 10 times a second\n",
                scripted ? "scripted events" : "fake devices under umockdev", seconds);
    std::printf("run  keys sent/counted  service %%core  wakes/s  | 10 Hz floor %%core  wakes/s | ratio  "
                "VmRSS kB  Pss kB\n");
    for (int i = 1; i <= runs; ++i) {
        const std::optional<Run> run = measure(seconds, scripted, devices, keyboard, mouse);
        if (!run) return 1;
        std::printf("%3d  %7llu/%-7llu  %13.4f  %7.1f  | %17.4f  %7.1f | %5.2f  %8lld  %6lld\n", i,
                    static_cast<unsigned long long>(run->sent), static_cast<unsigned long long>(run->counted),
                    run->percentOfACore(run->service), run->wakesPerSecond(run->service),
                    run->percentOfACore(run->reference), run->wakesPerSecond(run->reference),
                    static_cast<double>(run->service.cpuNanoseconds) / static_cast<double>(run->reference.cpuNanoseconds),
                    run->rssKilobytes, run->pssKilobytes);
    }
    return 0;
}
