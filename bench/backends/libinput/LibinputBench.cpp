// The libinput source's hot path: one key press from a (fake) keyboard to the count, with the
// wake-up's work included: the descriptor found readable, libinput reading and processing the
// press, and the count grown. The key's release comes after, as a real keyboard's does, and is read
// out of the clock. Timed by hand on the wall clock, which costs no system call, rather than by
// pausing the benchmark's own clock around the press, which costs two. Beside it, the cost of the
// emptiest system call on this machine, as four of them make up a press's path (the wake-up's
// poll, libinput's epoll_wait and two reads) and their price differs a hundredfold between
// machines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "backends/libinput/LibinputInputSource.h"
#include "tests/backends/libinput/testing/FakeInputDevices.h"

namespace whiskora {
namespace {

using testing::FakeInputDevices;
using Clock = std::chrono::steady_clock;

void waitUntilReadable(int fd) {
    pollfd readable{fd, POLLIN, 0};
    poll(&readable, 1, -1);
}

// Reads until the count has grown past `before`, each read after a wake-up.
void readUntilCounted(LibinputInputSource& source, std::uint32_t before) {
    while (source.keyDownCount() == before) {
        waitUntilReadable(source.watchFd());
        source.processPendingEvents();
    }
}

// `fromWrite`: the time from writing the press to the fake device, which includes the kernel
// handing it through the pseudo terminal behind the fake node (a worker thread's turn, unlike a
// real device's); otherwise from the moment the press is there to read, as a real keyboard's is
// when the program wakes.
void onePressToCount(benchmark::State& state, bool fromWrite) {
    FakeInputDevices devices;
    const auto keyboard = devices.add(FakeInputDevices::Kind::keyboard);
    const auto source = LibinputInputSource::open("seat0");
    if (!source || source->keyboardAccess() != KeyboardAccess::reading) {
        state.SkipWithError("no fake keyboard to read");
        return;
    }
    for (auto _ : state) {
        const std::uint32_t before = source->keyDownCount();
        Clock::time_point start = Clock::now();
        devices.send(keyboard, testing::keyDown(KEY_A));
        if (!fromWrite) {
            waitUntilReadable(source->watchFd());
            start = Clock::now();
        }
        readUntilCounted(*source, before);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        devices.sendWhole(keyboard, testing::keyUp(KEY_A));
        source->processPendingEvents();
    }
}
BENCHMARK_CAPTURE(onePressToCount, fromWrite, true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(onePressToCount, fromReadable, false)->UseManualTime()->Unit(benchmark::kMicrosecond);

void emptySystemCall(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(syscall(SYS_getppid));
}
BENCHMARK(emptySystemCall)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace whiskora

int main(int argc, char** argv) {
    whiskora::testing::FakeInputDevices::runUnderPreload(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
