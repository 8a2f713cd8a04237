#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/MainLoop.h"

namespace whiskora {

// The deterministic main loop of the tests: time moves only when a test advances it. Due timers
// and delayed steps fire in time order (ties in the order they were scheduled), with the queue
// drained after each of them. Timers that fell due while modal fire from a step queued when the
// loop leaves modal mode, as on the real loop.
class VirtualLoop final : public MainLoop {
public:
    VirtualLoop();
    ~VirtualLoop() override;

    TimerHandle scheduleRepeating(Seconds interval, Step callback) override;
    TimerHandle scheduleOnce(Seconds interval, Step callback) override;
    void post(Step step) override;
    void postAfter(Seconds delay, Step step) override;
    Instant now() const override { return now_; }

    void beginModal() override { ++modalDepth_; }
    void endModal() override;
    bool isModal() const override { return modalDepth_ > 0; }

    // Moves time forward, running everything that falls due on the way.
    void advance(Seconds seconds);
    // Runs queued steps, and whatever is already due, until nothing is left at the current time.
    void runUntilIdle();
    // Runs the first queued step only; false when the queue was empty.
    bool runOneStep();
    std::size_t queuedSteps() const { return queue_.size(); }
    Seconds elapsed() const;
    // How many times a timer has fired: the wake-ups a real loop would have had for them.
    std::uint64_t timersFired() const { return timersFired_; }

private:
    struct VirtualTimer;
    struct DelayedStep {
        Instant due;
        std::uint64_t order;
        Step step;
    };

    TimerHandle schedule(Seconds interval, bool repeating, Step callback);
    std::shared_ptr<VirtualTimer> nextDueTimer(Instant limit);
    void fire(VirtualTimer& timer);
    bool fireNextDueBy(Instant limit);
    void fireMissedTimers();

    Instant start_;
    Instant now_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t timersFired_ = 0;
    int modalDepth_ = 0;
    std::deque<Step> queue_;
    std::vector<std::shared_ptr<VirtualTimer>> timers_;
    std::vector<DelayedStep> delayed_;
};

}  // namespace whiskora
