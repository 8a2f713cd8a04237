// The engine's hot paths on the virtual loop: a second of ticks, a burst of keystrokes with their
// queued steps, and the ticks after a huge burst.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/PetStateMachine.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"

namespace whiskora {
namespace {

struct Bench {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;  // never draws a stretch
    std::shared_ptr<PetStateMachine> machine = PetStateMachine::create(loop, store, random);

    Bench() { loop.runUntilIdle(); }

    void burst(std::int64_t keys) {
        for (std::int64_t i = 0; i < keys; ++i) machine->registerKeystroke();
        loop.runUntilIdle();
    }
};

// One virtual second: one state tick and the six or seven wag ticks that share it. The argument
// is the size of a keystroke burst taken in one poll before measuring; once it has left the 3 s
// window the ticks must cost what they cost without it.
void BM_SecondOfTicks(benchmark::State& state) {
    Bench bench;
    bench.burst(state.range(0));
    bench.loop.advance(4.0);
    for (auto _ : state) bench.loop.advance(1.0);
    state.counters["keystrokes_kept"] = static_cast<double>(bench.machine->keystrokeCount());
}
BENCHMARK(BM_SecondOfTicks)->Arg(0)->Arg(100000);

// A burst of keystrokes reported in one poll, with every step they queue run to the end.
void BM_KeystrokeBurst(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        bench.burst(state.range(0));
        state.PauseTiming();
        bench.loop.advance(4.0);  // lets the window empty before the next burst
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KeystrokeBurst)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace whiskora

BENCHMARK_MAIN();
