#include "shell/platform/QtMainLoop.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <deque>
#include <unordered_map>
#include <utility>

#include <malloc.h>

#include <QObject>
#include <QTimer>
#include <QTimerEvent>

namespace whiskora {

namespace {

constexpr std::size_t kStepsPerTurn = 256;
constexpr std::size_t kBurstSteps = 4096;

}  // namespace

// One program timer. While valid and scheduled the loop holds it, so a dropped handle does not
// stop it (as with a run loop's timers); invalidating it does.
struct QtMainLoop::QtTimer final : Timer {
    std::weak_ptr<Core> core;
    int id = 0;
    bool repeating = false;
    bool valid = true;
    bool missedWhileModal = false;
    Step callback;

    void invalidate() override;
    bool isValid() const override { return valid; }
};

class QtMainLoop::Core final : public QObject {
public:
    ~Core() override = default;

    void add(const std::shared_ptr<QtTimer>& timer, std::chrono::milliseconds interval) {
        // Repeating timers may fire up to 5 % off so that Qt lines them up on shared wake-ups;
        // the ticks of an idle cat then cost a third fewer.
        timer->id = startTimer(interval, timer->repeating ? Qt::CoarseTimer : Qt::PreciseTimer);
        if (timer->id != 0) timers_.emplace(timer->id, timer);
    }

    void remove(QtTimer& timer) {
        if (timer.id == 0) return;
        killTimer(timer.id);
        timers_.erase(timer.id);
        timer.id = 0;
    }

    void beginModal() { ++modalDepth_; }

    void endModal() {
        assert(modalDepth_ > 0);
        if (--modalDepth_ > 0 || missed_.empty()) return;
        // Catch up at a later turn, not inside whatever closed the prompt or menu.
        QMetaObject::invokeMethod(this, [this] { fireMissed(); }, Qt::QueuedConnection);
    }

    bool isModal() const { return modalDepth_ > 0; }

    void post(Step step) {
        steps_.push_back(std::move(step));
        burst_ = std::max(burst_, steps_.size());
        if (drainTimer_ == 0) postDrain();
    }

protected:
    void timerEvent(QTimerEvent* event) override {
        if (event->timerId() == drainTimer_) {
            drain();
            return;
        }
        auto found = timers_.find(event->timerId());
        if (found == timers_.end()) return;
        std::shared_ptr<QtTimer> timer = found->second;
        if (!timer->repeating) remove(*timer);
        if (isModal()) {
            if (!timer->missedWhileModal) {
                timer->missedWhileModal = true;
                missed_.push_back(timer);
            }
            return;
        }
        fire(*timer);
    }

private:
    // A timer that fell due while modal fires once; a repeating one keeps its Qt schedule.
    void fireMissed() {
        std::deque<std::shared_ptr<QtTimer>> due = std::exchange(missed_, {});
        while (!due.empty() && !isModal()) {
            std::shared_ptr<QtTimer> timer = std::move(due.front());
            due.pop_front();
            if (timer->missedWhileModal) fire(*timer);
        }
        // Modal again before all had fired: the rest wait for the next endModal.
        for (auto& timer : due) missed_.push_back(std::move(timer));
    }

    // A timer due at once rather than a posted event: posting writes to the loop's wake-up
    // descriptor and reads it back, on every report of a moving pointer.
    void postDrain() { drainTimer_ = startTimer(std::chrono::milliseconds(0), Qt::PreciseTimer); }

    // Runs the steps queued so far, a bounded number per turn: through a burst of steps the loop
    // keeps reading input and firing timers, so no queue piles up elsewhere, and this one hands
    // its memory back as it empties.
    void drain() {
        killTimer(std::exchange(drainTimer_, 0));
        for (std::size_t n = std::min(steps_.size(), kStepsPerTurn); n > 0 && !steps_.empty(); --n) {
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step();
        }
        if (!steps_.empty()) {
            if (drainTimer_ == 0) postDrain();
        } else if (std::exchange(burst_, 0) >= kBurstSteps) {
            // The burst is over; the allocator keeps what it freed unless asked.
            malloc_trim(0);
        }
    }

    static void fire(QtTimer& timer) {
        timer.missedWhileModal = false;
        if (!timer.valid) return;
        if (!timer.repeating) timer.valid = false;
        Step callback = timer.callback;  // the callback may invalidate or drop its own timer
        callback();
    }

    std::unordered_map<int, std::shared_ptr<QtTimer>> timers_;
    std::deque<std::shared_ptr<QtTimer>> missed_;
    int modalDepth_ = 0;
    std::deque<Step> steps_;
    int drainTimer_ = 0;  // while steps wait
    std::size_t burst_ = 0;  // the most steps queued at once since the queue was last empty
};

void QtMainLoop::QtTimer::invalidate() {
    valid = false;
    missedWhileModal = false;
    if (auto owner = core.lock()) owner->remove(*this);
}

QtMainLoop::QtMainLoop() : core_(std::make_shared<Core>()) {}

QtMainLoop::~QtMainLoop() = default;

TimerHandle QtMainLoop::schedule(Seconds interval, bool repeating, Step callback) {
    auto timer = std::make_shared<QtTimer>();
    timer->core = core_;
    timer->repeating = repeating;
    timer->callback = std::move(callback);
    core_->add(timer, toMilliseconds(interval));
    return timer;
}

TimerHandle QtMainLoop::scheduleRepeating(Seconds interval, Step callback) {
    return schedule(interval, true, std::move(callback));
}

TimerHandle QtMainLoop::scheduleOnce(Seconds interval, Step callback) {
    return schedule(interval, false, std::move(callback));
}

void QtMainLoop::post(Step step) {
    core_->post(std::move(step));
}

void QtMainLoop::postAfter(Seconds delay, Step step) {
    QTimer::singleShot(toMilliseconds(delay), Qt::PreciseTimer, core_.get(), std::move(step));
}

Instant QtMainLoop::now() const {
    return std::chrono::time_point_cast<Instant::duration>(Instant::clock::now());
}

void QtMainLoop::beginModal() {
    core_->beginModal();
}

void QtMainLoop::endModal() {
    core_->endModal();
}

bool QtMainLoop::isModal() const {
    return core_->isModal();
}

}  // namespace whiskora
