// The engine's hot paths on the virtual loop: a second of ticks, a burst of keystrokes with their
// queued steps (with and without the day recorded), and the ticks after a huge burst.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "diary/DayRecorder.h"
#include "engine/testing/TestWorld.h"
#include "platform/WallClock.h"

namespace whiskora {
namespace {

// The world, with a burst of keystrokes taken in one poll.
struct Bench : TestWorld {
    void burst(std::int64_t keys) {
        for (std::int64_t i = 0; i < keys; ++i) machine->registerKeystroke();
        drain();
    }
};

// One virtual second: one state tick and the six or seven wag ticks that share it. The argument
// is the size of a keystroke burst taken in one poll before measuring; once it has left the 3 s
// window the ticks must cost what they cost without it.
void BM_SecondOfTicks(benchmark::State& state) {
    Bench bench;
    bench.burst(state.range(0));
    bench.advance(4.0);
    for (auto _ : state) bench.advance(1.0);
    state.counters["keystrokes_kept"] = static_cast<double>(bench.machine->keystrokeCount());
}
BENCHMARK(BM_SecondOfTicks)->Arg(0)->Arg(100000);

// Bursts of keystrokes reported in one poll, with every step they queue run to the end.
void runBursts(benchmark::State& state, Bench& bench) {
    for (auto _ : state) {
        bench.burst(state.range(0));
        state.PauseTiming();
        bench.advance(4.0);  // lets the window empty before the next burst
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_KeystrokeBurst(benchmark::State& state) {
    Bench bench;
    runBursts(state, bench);
}
BENCHMARK(BM_KeystrokeBurst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A diary that forgets what it is given, so that only the recording is measured.
struct ForgettingSink final : DiarySink {
    bool write(const DiaryBatch&) override { return true; }
};

// The same bursts with the day recorded: each key also counted in its hour and minute.
void BM_RecordedKeystrokeBurst(benchmark::State& state) {
    Bench bench;
    const SystemWallClock clock;
    ForgettingSink sink;
    DayRecorder recorder(bench.loop, clock, sink, "bench");
    bench.machine->setDiary(&recorder);
    runBursts(state, bench);
    bench.machine->setDiary(nullptr);
}
BENCHMARK(BM_RecordedKeystrokeBurst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// What the diary adds to one key: the count and the active minute, on the system's calendar.
void BM_RecorderKey(benchmark::State& state) {
    VirtualLoop loop;
    const SystemWallClock clock;
    ForgettingSink sink;
    DayRecorder recorder(loop, clock, sink, "bench");
    for (auto _ : state) {
        recorder.activity();
        recorder.keyPressed();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecorderKey);

}  // namespace
}  // namespace whiskora

BENCHMARK_MAIN();
