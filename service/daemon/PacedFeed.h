#pragma once

#include <functional>

#include "service/daemon/CountBatcher.h"
#include "service/daemon/DeviceFeed.h"

namespace whiskora {

// When the devices are read. The first event after a quiet spell wakes the service through the
// feed's descriptor, which is then left unwatched while input flows: each of the batcher's slots
// reads what came meanwhile just before its batch goes, and keeps the next slot coming while it
// finds anything, so that typing wakes the service once a tenth of a second, not at every press
// and release. A slot that finds nothing watches the descriptor again and leaves no timer behind.
// The batches are those of events read as they come, but for motion that comes while only keys
// flow: it waits for the next key slot.
class PacedFeed {
public:
    // `watch(bool)` starts or stops watching the feed's descriptor; it is watched from here on,
    // once what waits already is read. The feed and the batcher must outlive this.
    PacedFeed(DeviceFeed& feed, CountBatcher& batcher, std::function<void(bool)> watch);
    ~PacedFeed();
    PacedFeed(const PacedFeed&) = delete;
    PacedFeed& operator=(const PacedFeed&) = delete;

    // The descriptor is readable.
    void readable();
    // Drops what the devices did until now unsent, what still waits in them too.
    void discard();
    bool isWatching() const { return watching_; }

private:
    void slotStarts();
    void setWatching(bool watching);

    DeviceFeed& feed_;
    CountBatcher& batcher_;
    const std::function<void(bool)> watch_;
    bool watching_ = false;
};

}  // namespace whiskora
