#include <benchmark/benchmark.h>

#include <memory>

#include <QImage>
#include <QPainter>

#include "engine/PetStateMachine.h"
#include "platform/testing/AllocationCount.h"
#include "platform/testing/MemorySettingsStore.h"
#include "platform/testing/ScriptedRandom.h"
#include "platform/testing/VirtualLoop.h"
#include "presentation/SceneModel.h"
#include "shell/view/DrawnRegion.h"
#include "shell/view/ScenePainter.h"

namespace whiskora {
namespace {

// A cat typing hot: steam rising, the fur's heat animating, the paw flipping with each key.
struct TypingCat {
    VirtualLoop loop;
    MemorySettingsStore store;
    ScriptedRandom random;
    std::shared_ptr<PetStateMachine> machine = PetStateMachine::create(loop, store, random);
    SceneModel model{machine, loop, random};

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
void typingFrame(benchmark::State& state) {
    TypingCat cat;
    ViewScene next;
    ViewScene shown;
    ScenePainter painter;
    DrawnPixels drawn;
    QImage picture(qRectF(view_layout::panel).size().toSize(), QImage::Format_ARGB32_Premultiplied);
    std::size_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cat.nextFrame();
        state.ResumeTiming();
        AllocationCount count;
        cat.model.fillScene(cat.loop.now(), next);
        if (next != shown) {
            shown = next;
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            painter.paint(p, shown);
            p.end();
            benchmark::DoNotOptimize(drawn.take(picture, 1));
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
        cat.model.fillScene(cat.loop.now(), scene);
        benchmark::DoNotOptimize(scene);
        allocations += count.value();
    }
    state.counters["allocations/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

BENCHMARK(typingFrame);
BENCHMARK(typingScene);

}  // namespace
}  // namespace whiskora
