#include <benchmark/benchmark.h>

#include <memory>

#include "platform/testing/AllocationCount.h"
#include "shell/view/DrawnRegion.h"
#include "shell/view/PanelPicture.h"
#include "tests/presentation/SceneFixture.h"

namespace whiskora {
namespace {

// A cat typing hot: steam rising, the fur's heat animating, the paw flipping with each key.
struct TypingCat : SceneFixture {
    TypingCat() {
        for (int frame = 0; frame < 60; ++frame) nextFrame();
    }

    // 50 ms on, with a key every other frame: ten a second keep the heat at its top.
    void nextFrame() {
        if (typeNow) machine->registerKeystroke();
        typeNow = !typeNow;
        loop.advance(0.05);
    }

    bool typeNow = true;
};

// One frame of the view while typing hot, as the frame clock runs it: the scene of the moment,
// compared with the one shown, painted into the panel's picture, and its drawn pixels compared
// with the window's shape. Reports the heap allocations (operator new) per frame.
void typingFrame(benchmark::State& state, const char* purrMessage) {
    TypingCat cat;
    if (*purrMessage) {
        cat.machine->setPurrMessage(purrMessage);
        cat.machine->setShowPurrMessage(true);
    }
    const QSize panel = qRectF(view_layout::panel).size().toSize();
    ViewScene next;
    PanelPicture picture;
    DrawnPixels drawn;
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cat.nextFrame();
        state.ResumeTiming();
        AllocationCount count;
        cat.scene.fillScene(cat.loop.now(), next);
        if (picture.differs(next, 1)) {
            const QRect changed = picture.paint(next, panel, 1);
            benchmark::DoNotOptimize(drawn.take(picture.image(), 1, changed));
        }
        allocations += count.value();
    }
    state.counters["allocations/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// The scene alone: 900 cell colours with the heat's animation, the steam, the texts.
void typingScene(benchmark::State& state) {
    TypingCat cat;
    ViewScene scene;
    std::size_t allocations = 0;
    for (auto _ : state) {
        AllocationCount count;
        cat.scene.fillScene(cat.loop.now(), scene);
        benchmark::DoNotOptimize(scene);
        allocations += count.value();
    }
    state.counters["allocations/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(typingFrame, noBubble, "");
BENCHMARK_CAPTURE(typingFrame, shortBubble, "Purr purr!");
BENCHMARK(typingScene);

}  // namespace
}  // namespace whiskora
