#pragma once

#include <chrono>

#include "platform/MainLoop.h"
#include "platform/WallClock.h"

namespace whiskora {

// A calendar that moves with a loop's clock: `start` when the clock is made, then exactly as far
// as the loop has moved.
class LoopWallClock final : public WallClock {
public:
    LoopWallClock(const MainLoop& loop, WallTime start) : loop_(loop), loopStart_(loop.now()), start_(start) {}

    WallTime now() const override {
        return start_ + std::chrono::duration_cast<WallTime::duration>(loop_.now() - loopStart_);
    }

private:
    const MainLoop& loop_;
    Instant loopStart_;
    WallTime start_;
};

}  // namespace whiskora
