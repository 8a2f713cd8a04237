#include <benchmark/benchmark.h>

#include "sprite/SpriteImage.h"

namespace whiskora {
namespace {

// One redraw's 900 colours: a hot typing cat with both tints half on exercises every blend.
void fillOneImage(benchmark::State& state, SpriteLook look) {
    SpriteImage image;
    for (auto _ : state) {
        fillSpriteImage(look, image);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
}

SpriteLook hotTintedTyping() {
    SpriteLook look;
    look.currentState = PetState::typing(0.95);
    look.typingHeat = 0.95;
    look.lastTypedPaw = PawSide::right;
    look.stretchColorAmount = 0.5;
    look.waterColorAmount = 0.5;
    return look;
}

SpriteLook lookingIdle() {
    SpriteLook look;
    look.currentState = PetState::looking(Direction::upLeft);
    return look;
}

BENCHMARK_CAPTURE(fillOneImage, hotTintedTyping, hotTintedTyping());
BENCHMARK_CAPTURE(fillOneImage, looking, lookingIdle());

}  // namespace
}  // namespace whiskora
