#include "service/daemon/PacedFeed.h"

#include <utility>

namespace whiskora {

PacedFeed::PacedFeed(DeviceFeed& feed, CountBatcher& batcher, std::function<void(bool)> watch)
    : feed_(feed), batcher_(batcher), watch_(std::move(watch)) {
    batcher_.startEachSlotWith([this] { slotStarts(); });
    setWatching(true);
    // What opening the devices queued, at once: their arrival sets them up (a touchpad's taps as
    // clicks), and a touch begun before that would be no tap.
    readable();
}

PacedFeed::~PacedFeed() { batcher_.startEachSlotWith(nullptr); }

// Unwatched only with a slot on its way to read what comes next: a read that leaves nothing to
// send (a key's release, a finger laid on a touchpad) keeps the descriptor watched.
void PacedFeed::readable() {
    feed_.read();
    if (batcher_.hasSlotComing()) setWatching(false);
}

void PacedFeed::discard() {
    feed_.read();
    batcher_.discard();
    setWatching(true);
}

// Keys held back from a motion slot may bring a slot while the descriptor is watched: it tells of
// anything new then.
void PacedFeed::slotStarts() {
    if (watching_) return;
    if (feed_.read()) {
        batcher_.keepNextSlot();
    } else {
        setWatching(true);
    }
}

void PacedFeed::setWatching(bool watching) {
    if (watching == watching_) return;
    watching_ = watching;
    watch_(watching);
}

}  // namespace whiskora
