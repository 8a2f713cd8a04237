#pragma once

#include <functional>

#include "input/FastDeviceReads.h"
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
// flow: it waits for the next key slot. A device that reports fast enough to fill its kernel
// queue before the next slot is read again within a hundredth of a second meanwhile (see
// FastDeviceReads): what those reads find goes out in the slots all the same.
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
    // Reads what waits; the time it counts as found at.
    void read(Instant at);
    void slotStarts(Instant due);
    void setWatching(bool watching);

    MainLoop& loop_;
    DeviceFeed& feed_;
    CountBatcher& batcher_;
    const std::function<void(bool)> watch_;
    bool watching_ = false;
    // When a read last found anything: the slot's time for a read at a slot.
    Instant lastFound_{};
    FastDeviceReads fast_;
};

}  // namespace whiskora
