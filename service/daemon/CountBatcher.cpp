#include "service/daemon/CountBatcher.h"

#include <algorithm>
#include <utility>

namespace whiskora {

CountBatcher::CountBatcher(MainLoop& loop, std::function<void(const countswire::Counts&)> send)
    : loop_(loop), send_(std::move(send)), origin_(loop.now()) {}

CountBatcher::~CountBatcher() {
    if (timer_) timer_->invalidate();
}

void CountBatcher::keyPressed() {
    ++pending_.keyPresses;
    scheduleFor(true);
}

void CountBatcher::buttonPressed(std::uint32_t device, std::uint32_t button) {
    const PointerReporter::Button pressed{device, button};
    if (std::ranges::find(held_, pressed) == held_.end()) held_.push_back(pressed);
}

void CountBatcher::buttonReleased(std::uint32_t device, std::uint32_t button, bool isLeft) {
    std::erase(held_, PointerReporter::Button{device, button});
    if (!isLeft) return;
    ++pending_.leftReleases;
    scheduleFor(false);
}

void CountBatcher::movedBy(double dx, double dy) {
    pending_.dx += dx;
    pending_.dy += dy;
    if (held_.empty()) pending_.moved = true;
    scheduleFor(false);
}

// Where a touch screen or a pen is touched tells which key of a screen keyboard was tapped, and a
// pen's strokes trace what it writes: none of it leaves, only that the pointer moved.
void CountBatcher::movedTo(double, double) {
    if (!held_.empty()) return;
    pending_.moved = true;
    scheduleFor(false);
}

void CountBatcher::deviceGone(std::uint32_t device) {
    std::erase_if(held_, [device](const PointerReporter::Button& button) { return button.device == device; });
}

void CountBatcher::discard() {
    pending_ = {};
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// The first slot strictly after now that may carry what is pending; an earlier one replaces a
// later one already set.
void CountBatcher::scheduleFor(bool keys) {
    std::int64_t index = (loop_.now() - origin_) / slotLength + 1;
    if (keys && index % keySlots != 0) ++index;
    if (timer_ && timer_->isValid() && scheduledSlot_ <= index) return;
    if (timer_) timer_->invalidate();
    scheduledSlot_ = index;
    const Instant due = origin_ + index * slotLength;
    timer_ = loop_.scheduleOnce(secondsBetween(loop_.now(), due), [this, index] { fire(index); });
}

void CountBatcher::fire(std::int64_t slotIndex) {
    timer_.reset();
    if (slotStart_) slotStart_(origin_ + slotIndex * slotLength);
    countswire::Counts batch = pending_;
    // A motion-only slot leaves the keys for the next key slot.
    const std::uint32_t keysKept = slotIndex % keySlots == 0 ? 0 : pending_.keyPresses;
    batch.keyPresses -= keysKept;
    pending_ = {};
    pending_.keyPresses = keysKept;
    if (batch != countswire::Counts{}) send_(batch);
    if (keysKept > 0) scheduleFor(true);
}

}  // namespace whiskora
