/*
 * Runs queued steps, delayed steps and timers against a clock that moves only as work falls due or
 * advance reaches its target. Work flows through fireNextDueBy, which picks the earliest timer or
 * delayed step, moves the clock to it and runs it; the queue is then drained before the next pick.
 * Timers and delayed steps share one order counter, so ties between them also go by scheduling
 * order. While modal, timers are held back but queued and delayed steps still run.
 */
#include "platform/testing/VirtualLoop.h"

#include <algorithm>
#include <cassert>
#include <optional>

namespace whiskora {

struct VirtualLoop::VirtualTimer final : Timer {
    std::chrono::nanoseconds interval;
    bool repeating;
    Step callback;
    Instant due;
    std::uint64_t order;
    bool valid = true;

    VirtualTimer(std::chrono::nanoseconds interval, bool repeating, Step callback, Instant due,
                 std::uint64_t order)
        : interval(interval), repeating(repeating), callback(std::move(callback)), due(due), order(order) {}

    // Only marks the timer; nextDueTimer drops it from the list later, so a callback can
    // invalidate any timer, its own included.
    void invalidate() override { valid = false; }
    bool isValid() const override { return valid; }
};

namespace {
// A fixed, arbitrary start so that runs are repeatable.
constexpr std::chrono::seconds kVirtualEpoch{1767225600};
}  // namespace

VirtualLoop::VirtualLoop() : start_(kVirtualEpoch), now_(kVirtualEpoch) {}

VirtualLoop::~VirtualLoop() = default;

TimerHandle VirtualLoop::schedule(Seconds interval, bool repeating, Step callback) {
    const auto period = toDuration(interval);
    // A repeating timer needs a positive period, or the catch-up loop in fire would never end.
    assert(period.count() > 0 || !repeating);
    auto timer = std::make_shared<VirtualTimer>(period, repeating, std::move(callback), now_ + period,
                                                nextOrder_++);
    timers_.push_back(timer);
    return timer;
}

TimerHandle VirtualLoop::scheduleRepeating(Seconds interval, Step callback) {
    return schedule(interval, true, std::move(callback));
}

TimerHandle VirtualLoop::scheduleOnce(Seconds interval, Step callback) {
    return schedule(interval, false, std::move(callback));
}

void VirtualLoop::post(Step step) {
    queue_.push_back(std::move(step));
}

// Even a zero delay does not join the queue: the step waits in `delayed_` until the queue has been
// drained.
void VirtualLoop::postAfter(Seconds delay, Step step) {
    delayed_.push_back(DelayedStep{now_ + toDuration(delay), nextOrder_++, std::move(step)});
}

void VirtualLoop::endModal() {
    assert(modalDepth_ > 0);
    // With nested prompts only the last one to close releases the timers, and no step is queued if
    // none is due.
    if (--modalDepth_ > 0 || !nextDueTimer(now_)) return;
    // Like the real loop: timers that fell due while modal catch up in a step queued now, so that
    // whatever the closing prompt queues next runs after them.
    post([this] { fireMissedTimers(); });
}

void VirtualLoop::fireMissedTimers() {
    // A prompt opened again by one of them holds the rest back until it closes.
    while (!isModal()) {
        // Looked up afresh each round, because a callback may invalidate timers or schedule new
        // ones.
        const auto timer = nextDueTimer(now_);
        if (!timer) return;
        fire(*timer);
    }
}

Seconds VirtualLoop::elapsed() const {
    return secondsBetween(start_, now_);
}

bool VirtualLoop::runOneStep() {
    if (queue_.empty()) return false;
    Step step = std::move(queue_.front());
    // Removed before it runs, so that a step can post more steps or run the loop itself without
    // being run twice.
    queue_.pop_front();
    step();
    return true;
}

// Drops invalidated timers, then finds the earliest one due at or before `limit`, or null if there
// is none.
std::shared_ptr<VirtualLoop::VirtualTimer> VirtualLoop::nextDueTimer(Instant limit) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->valid; }),
                  timers_.end());
    std::shared_ptr<VirtualTimer> timer;
    for (const auto& candidate : timers_) {
        if (candidate->due > limit) continue;
        if (!timer || std::tie(candidate->due, candidate->order) < std::tie(timer->due, timer->order)) timer = candidate;
    }
    return timer;
}

void VirtualLoop::fire(VirtualTimer& timer) {
    ++timersFired_;
    // A timer held back while modal may be due in the past; the clock must not go back to it.
    now_ = std::max(now_, timer.due);
    if (timer.repeating) {
        // A timer that fell due while modal fires once, then keeps its schedule.
        while (timer.due <= now_) timer.due += timer.interval;
    } else {
        // Rescheduling or invalidating comes before the callback, so a callback that runs the loop
        // does not fire this same timer again for the same due time.
        timer.valid = false;
    }
    Step callback = timer.callback;
    callback();
}

bool VirtualLoop::fireNextDueBy(Instant limit) {
    const std::shared_ptr<VirtualTimer> timer = isModal() ? nullptr : nextDueTimer(limit);
    auto step = delayed_.end();
    for (auto it = delayed_.begin(); it != delayed_.end(); ++it) {
        if (it->due > limit) continue;
        if (step == delayed_.end() || std::tie(it->due, it->order) < std::tie(step->due, step->order)) step = it;
    }

    const bool stepFirst =
        step != delayed_.end() && (!timer || std::tie(step->due, step->order) < std::tie(timer->due, timer->order));
    if (stepFirst) {
        now_ = std::max(now_, step->due);
        // Moved out and erased first: the step may call postAfter, which can reallocate `delayed_`
        // and leave the iterator dangling.
        Step run = std::move(step->step);
        delayed_.erase(step);
        run();
        return true;
    }
    if (!timer) return false;
    fire(*timer);
    return true;
}

// Fires due work one piece at a time, returning to the queue after each. A step that always posts
// itself again keeps this from ending.
void VirtualLoop::runUntilIdle() {
    do {
        while (runOneStep()) {
        }
    } while (fireNextDueBy(now_));
}

void VirtualLoop::advance(Seconds seconds) {
    // Fixed before anything runs, so steps that move the clock themselves do not push the target
    // further out. With a 2 s timer set at 0, advance(5) fires it at 2 and 4 and ends at 5.
    const Instant target = now_ + toDuration(seconds);
    runUntilIdle();
    while (fireNextDueBy(target)) {
        while (runOneStep()) {
        }
    }
    // Covers the stretch after the last firing; the maximum keeps the later time if a callback has
    // already advanced past the target.
    now_ = std::max(now_, target);
    runUntilIdle();
}

}  // namespace whiskora
