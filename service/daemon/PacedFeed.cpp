#include "service/daemon/PacedFeed.h"

#include <utility>

namespace whiskora {

PacedFeed::PacedFeed(MainLoop& loop, DeviceFeed& feed, CountBatcher& batcher, std::function<void(bool)> watch)
    : loop_(loop), feed_(feed), batcher_(batcher), watch_(std::move(watch)), fast_(loop, [this] { read(loop_.now()); }) {
    batcher_.startEachSlotWith([this](Instant due) { slotStarts(due); });
    setWatching(true);
    // What opening the devices queued, at once: their arrival sets them up (a touchpad's taps as
    // clicks), and a touch begun before that would be no tap.
    readable();
}

PacedFeed::~PacedFeed() { batcher_.startEachSlotWith(nullptr); }

// Unwatched only with a slot on its way to read what comes next: a read that leaves nothing to
// send (a key's release, a finger laid on a touchpad) keeps the descriptor watched.
void PacedFeed::readable() {
    if (feed_.read()) lastFound_ = loop_.now();
    setWatching(!batcher_.hasSlotComing());
    if (!watching_) fast_.afterWakingRead(feed_.motionFramesOfLastRead());
}

void PacedFeed::read(Instant at) {
    if (feed_.read()) lastFound_ = at;
    fast_.afterRead(feed_.motionFramesOfLastRead());
}

void PacedFeed::discard() {
    feed_.read();
    batcher_.discard();
    setWatching(true);
}

// Read even while watched, when keys held back from a motion slot bring their slot: the service
// is awake anyway.
void PacedFeed::slotStarts(Instant due) {
    read(due);
    const bool quiet = due - lastFound_ >= CountBatcher::keySlots * CountBatcher::slotLength;
    if (!quiet) batcher_.keepNextSlot();
    setWatching(quiet);
}

void PacedFeed::setWatching(bool watching) {
    if (watching) fast_.stop();
    if (watching == watching_) return;
    watching_ = watching;
    watch_(watching);
}

}  // namespace whiskora
