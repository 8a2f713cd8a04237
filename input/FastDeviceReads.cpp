#include "input/FastDeviceReads.h"

#include <algorithm>
#include <utility>

namespace whiskora {

FastDeviceReads::FastDeviceReads(MainLoop& loop, std::function<void()> read)
    : loop_(loop), read_(std::move(read)), spanStart_(loop.now()) {}

FastDeviceReads::~FastDeviceReads() { stop(); }

// A span shorter than the shortest is measured on: it counts as fast once it holds the frames of
// the shortest at the fast rate, and as slow only once it lasts that long.
void FastDeviceReads::afterRead(std::uint32_t motionFrames) {
    const Instant now = loop_.now();
    spanFrames_ += motionFrames;
    const Seconds span = secondsBetween(spanStart_, now);
    const bool fast = spanFrames_ >= fastFramesPerSecond * std::max(span, shortestSpan);
    if (fast || span >= shortestSpan) {
        fast_ = fast;
        spanStart_ = now;
        spanFrames_ = 0;
        measuring_ = false;
    }
    // A planned read within the span begun on waking leaves the read at its end in place.
    if (measuring_) return;
    if (next_) next_->invalidate();
    next_.reset();
    if (fast_) next_ = loop_.scheduleOnce(quickInterval, [this] { read_(); });
}

void FastDeviceReads::afterWakingRead(std::uint32_t motionFrames) {
    stop();
    spanStart_ = loop_.now();
    spanFrames_ = 0;
    if (motionFrames == 0) return;
    measuring_ = true;
    next_ = loop_.scheduleOnce(shortestSpan, [this] { read_(); });
}

void FastDeviceReads::stop() {
    fast_ = false;
    measuring_ = false;
    if (next_) next_->invalidate();
    next_.reset();
}

}  // namespace whiskora
