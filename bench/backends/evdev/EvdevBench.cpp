// The evdev source's hot paths: one key press from a device to the count (a wake-up's system
// calls included), and a large burst of presses handled over as many wake-ups as it takes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "backends/evdev/EvdevInputSource.h"
#include "backends/evdev/testing/ScriptedDeviceFiles.h"

namespace whiskora {
namespace {

std::vector<unsigned char> presses(std::int64_t count) {
    std::vector<input_event> events;
    for (std::int64_t i = 0; i < count; ++i) {
        for (const auto& [type, code, value] : {std::tuple{EV_KEY, KEY_A, 1}, std::tuple{EV_SYN, SYN_REPORT, 0},
                                                std::tuple{EV_KEY, KEY_A, 0}, std::tuple{EV_SYN, SYN_REPORT, 0}}) {
            input_event event{};
            event.type = static_cast<std::uint16_t>(type);
            event.code = static_cast<std::uint16_t>(code);
            event.value = value;
            events.push_back(event);
        }
    }
    std::vector<unsigned char> bytes(events.size() * sizeof(input_event));
    std::memcpy(bytes.data(), events.data(), bytes.size());
    return bytes;
}

// One keyboard, a FIFO in a folder of its own, read by the source.
struct Keyboard {
    std::string folder;
    ScriptedDeviceFiles* files = nullptr;
    std::unique_ptr<EvdevInputSource> source;
    int writer = -1;

    Keyboard() {
        folder = (std::filesystem::temp_directory_path() / "whiskora-evdev-bench-XXXXXX").string();
        if (!mkdtemp(folder.data()) || mkfifo(node().c_str(), 0600) != 0) return;
        auto scripted = std::make_unique<ScriptedDeviceFiles>();
        files = scripted.get();
        source = EvdevInputSource::open(folder, [](const std::string&) { return DeviceKind{true, false}; },
                                        std::move(scripted));
        writer = ::open(node().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~Keyboard() {
        source.reset();
        if (writer >= 0) ::close(writer);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string node() const { return folder + "/event0"; }
    bool ready() const { return source && writer >= 0; }
};

void BM_OneKeyPressWakeUp(benchmark::State& state) {
    Keyboard keyboard;
    if (!keyboard.ready()) return state.SkipWithError("no fake device");
    const std::vector<unsigned char> press = presses(1);
    for (auto _ : state) {
        if (::write(keyboard.writer, press.data(), press.size()) != static_cast<ssize_t>(press.size())) {
            return state.SkipWithError("write failed");
        }
        keyboard.source->processPendingEvents();
    }
    state.counters["counted"] = static_cast<double>(keyboard.source->keyDownCount());
}
BENCHMARK(BM_OneKeyPressWakeUp);

void BM_BurstOfPresses(benchmark::State& state) {
    Keyboard keyboard;
    if (!keyboard.ready()) return state.SkipWithError("no fake device");
    const std::vector<unsigned char> burst = presses(state.range(0));
    const input_event readable{};
    std::int64_t wakes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& script = keyboard.files->script(keyboard.node());
        script.burst = burst;
        script.burstServed = 0;
        // One real event makes the device readable; the burst is read before it.
        if (::write(keyboard.writer, &readable, sizeof readable) != sizeof readable) {
            return state.SkipWithError("write failed");
        }
        const std::uint32_t target = keyboard.source->keyDownCount() + static_cast<std::uint32_t>(state.range(0));
        state.ResumeTiming();
        while (keyboard.source->keyDownCount() != target || script.burstServed < script.burst.size()) {
            keyboard.source->processPendingEvents();
            ++wakes;
        }
        // The last real event, read in the same wake-up as the burst's end or the next.
        keyboard.source->processPendingEvents();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["wakes_per_burst"] = static_cast<double>(wakes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BurstOfPresses)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace whiskora

BENCHMARK_MAIN();
