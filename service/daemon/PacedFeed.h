#pragma once

#include <functional>

#include "platform/MainLoop.h"
#include "service/daemon/CountBatcher.h"
#include "service/daemon/DeviceFeed.h"

namespace whiskora {

// When the devices are read. The first event after a quiet spell wakes the service through the
// feed's descriptor, which is then left unwatched while input flows: each of the batcher's slots
// reads what came meanwhile just before its batch goes, and keeps the next slot coming, so that
// typing wakes the service once a tenth of a second, not at every press and release. Once a whole
// tenth has gone by with nothing read, the slot watches the descriptor again and leaves no timer
// behind. (A shorter lull, such as the moment between the wake-up for a press and its slot, or a
// twentieth between two key slots, would stop the pacing in the middle of typing.)
// The batches are those of events read as they come, but for motion that comes while only keys
// flow: it waits for the next key slot. A mouse that reports 1000 times a second can fill the
// kernel's buffer for it (128 events on most mice) within a slot: the part of the motion dropped
// then is missing from the sum, and libinput catches up with the device's buttons.
class PacedFeed {
public:
    // `watch(bool)` starts or stops watching the feed's descriptor; it is watched from here on,
    // once what waits already is read. The loop, the feed and the batcher must outlive this.
    PacedFeed(MainLoop& loop, DeviceFeed& feed, CountBatcher& batcher, std::function<void(bool)> watch);
    ~PacedFeed();
    PacedFeed(const PacedFeed&) = delete;
    PacedFeed& operator=(const PacedFeed&) = delete;

    // The descriptor is readable.
    void readable();
    // Drops what the devices did until now unsent, what still waits in them too.
    void discard();
    bool isWatching() const { return watching_; }

private:
    void slotStarts(Instant due);
    void setWatching(bool watching);

    MainLoop& loop_;
    DeviceFeed& feed_;
    CountBatcher& batcher_;
    const std::function<void(bool)> watch_;
    bool watching_ = false;
    // When a read last found anything: the slot's time for a read at a slot.
    Instant lastFound_{};
};

}  // namespace whiskora
