// The libinput source's hot path: one key press from a (fake) keyboard to the count, with the
// wake-up's work included: the descriptor found readable, libinput reading and processing the
// press, and the count grown. Beside it, the cost of the emptiest system call on this machine, as
// about six of them make up a press's path (the wake-up's poll, libinput's epoll_wait, two reads
// and two clock readings) and their price differs a hundredfold between machines.
#include <benchmark/benchmark.h>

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

void waitUntilReadable(int fd) {
    pollfd readable{fd, POLLIN, 0};
    poll(&readable, 1, -1);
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
    const testing::InputEvents press = testing::keyDown(KEY_A) + testing::keyUp(KEY_A);
    for (auto _ : state) {
        const std::uint32_t before = source->keyDownCount();
        if (!fromWrite) state.PauseTiming();
        devices.send(keyboard, press);
        if (!fromWrite) {
            waitUntilReadable(source->watchFd());
            state.ResumeTiming();
        }
        while (source->keyDownCount() == before) {
            waitUntilReadable(source->watchFd());
            source->processPendingEvents();
        }
    }
}
BENCHMARK_CAPTURE(onePressToCount, fromWrite, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(onePressToCount, fromReadable, false)->Unit(benchmark::kMicrosecond);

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
