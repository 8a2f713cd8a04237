/*
 * Runs the service's single thread in turns: wait in epoll, call the handlers of ready
 * descriptors, fire due timers, then run queued steps. Readiness finds its watch by id, and the
 * wait and the firing consult the same timer list. The modal depth holds back ordinary timers but
 * not those of postAfter. Callbacks may add or end watches, timers and steps while a stage is
 * under way, so the stages work on copies and shared handles.
 */
#include "service/daemon/ServiceLoop.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <stdexcept>
#include <sys/epoll.h>
#include <unistd.h>
#include <utility>

namespace whiskora {

struct ServiceLoop::LoopTimer final : Timer {
    Instant due;
    std::chrono::nanoseconds interval{};
    bool repeating = false;
    bool firesWhileModal = false;
    bool valid = true;
    Step callback;

    void invalidate() override { valid = false; }
    bool isValid() const override { return valid; }
};

ServiceLoop::ServiceLoop() : epollFd_(epoll_create1(EPOLL_CLOEXEC)) {
    if (epollFd_ < 0) throw std::runtime_error("epoll_create1 failed");
}

ServiceLoop::~ServiceLoop() { ::close(epollFd_); }

void ServiceLoop::watch(int fd, std::uint32_t events, FdHandler handler) {
    const std::uint64_t id = nextWatchId_++;
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    if (epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event) != 0) throw std::runtime_error("epoll_ctl ADD failed");
    watches_.emplace(id, Watch{fd, std::make_shared<FdHandler>(std::move(handler))});
}

void ServiceLoop::changeWatch(int fd, std::uint32_t events) {
    for (const auto& [id, watch] : watches_) {
        if (watch.fd != fd) continue;
        epoll_event event{};
        event.events = events;
        // EPOLL_CTL_MOD replaces the stored data along with the events, so the id goes in again;
        // without it later events would find no watch.
        event.data.u64 = id;
        epoll_ctl(epollFd_, EPOLL_CTL_MOD, fd, &event);
        return;
    }
}

void ServiceLoop::unwatch(int fd) {
    std::erase_if(watches_, [&](const auto& entry) { return entry.second.fd == fd; });
    epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
}

void ServiceLoop::runOnce(std::optional<Seconds> maxWait) {
    int timeoutMs = -1;
    // Steps already queued must not wait for a descriptor, so epoll is only polled.
    if (!queue_.empty()) {
        timeoutMs = 0;
    } else {
        std::optional<Seconds> wait = maxWait;
        if (const std::optional<Instant> due = nextDue()) {
            // An overdue timer counts as zero: a negative wait could become -1, which epoll_wait
            // takes as no limit.
            const Seconds untilDue = std::max(0.0, secondsBetween(now(), *due));
            wait = wait ? std::min(*wait, untilDue) : untilDue;
        }
        // Rounded up, so that a timer is never found not yet due on waking.
        if (wait) timeoutMs = static_cast<int>(std::ceil(*wait * 1000));
    }

    // Descriptors ready beyond these 32 are reported on a later turn. An interrupted wait gives
    // -1, which skips the handlers but still runs timers and steps.
    constexpr int batch = 32;
    epoll_event ready[batch];
    const int count = epoll_wait(epollFd_, ready, batch, timeoutMs);
    for (int i = 0; i < count; ++i) {
        const auto found = watches_.find(ready[i].data.u64);
        if (found == watches_.end()) continue;
        // This copy keeps the handler alive while it runs, even if it unwatches its own descriptor
        // and so erases the map entry.
        const std::shared_ptr<FdHandler> handler = found->second.handler;
        (*handler)(ready[i].events);
    }
    fireDueTimers();
    drainQueue();
}

void ServiceLoop::run() {
    // A stop() called before run() is forgotten here.
    stopped_ = false;
    while (!stopped_) runOnce(std::nullopt);
}

TimerHandle ServiceLoop::scheduleRepeating(Seconds interval, Step callback) {
    return schedule(interval, true, false, std::move(callback));
}

TimerHandle ServiceLoop::scheduleOnce(Seconds interval, Step callback) {
    return schedule(interval, false, false, std::move(callback));
}

void ServiceLoop::postAfter(Seconds delay, Step step) { schedule(delay, false, true, std::move(step)); }

Instant ServiceLoop::now() const { return std::chrono::steady_clock::now(); }

TimerHandle ServiceLoop::schedule(Seconds interval, bool repeating, bool firesWhileModal, Step callback) {
    auto timer = std::make_shared<LoopTimer>();
    timer->interval = toDuration(std::max(0.0, interval));
    timer->due = now() + timer->interval;
    // A zero interval fires once even when asked to repeat, since fireDueTimers divides by the
    // interval.
    timer->repeating = repeating && timer->interval.count() > 0;
    timer->firesWhileModal = firesWhileModal;
    timer->callback = std::move(callback);
    timers_.push_back(timer);
    return timer;
}

std::optional<Instant> ServiceLoop::nextDue() const {
    std::optional<Instant> earliest;
    for (const auto& timer : timers_) {
        // A timer held back by the modal state must not shorten the wait: once overdue it would
        // give a timeout of 0 turn after turn without ever firing.
        if (!timer->valid || (isModal() && !timer->firesWhileModal)) continue;
        if (!earliest || timer->due < *earliest) earliest = timer->due;
    }
    return earliest;
}

void ServiceLoop::fireDueTimers() {
    std::erase_if(timers_, [](const auto& timer) { return !timer->valid; });
    const Instant current = now();
    // Callbacks may schedule timers and so reallocate timers_, hence the separate list. A timer
    // added meanwhile waits for a later turn.
    std::vector<std::shared_ptr<LoopTimer>> due;
    for (const auto& timer : timers_) {
        if (timer->due <= current && (timer->firesWhileModal || !isModal())) due.push_back(timer);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->due < b->due; });
    for (const auto& timer : due) {
        // An earlier callback in this same round may have invalidated it.
        if (!timer->valid) continue;
        if (timer->repeating) {
            // One firing for every interval missed, then the schedule goes on.
            const auto missed = (current - timer->due) / timer->interval + 1;
            // With an interval of 100 ms, due at 1000 and now at 1250, missed is 3 and the next
            // firing falls at 1300; the callback runs once.
            timer->due += missed * timer->interval;
        } else {
            // Spent before its callback runs, so the handle already reads as invalid there; the
            // next turn erases it.
            timer->valid = false;
        }
        // Kept alive by `due` while it runs, whatever the callback does to its handle.
        timer->callback();
        // What this timer posted runs before the next due timer fires.
        drainQueue();
    }
}

void ServiceLoop::drainQueue() {
    // Steps posted meanwhile wait for the next turn, as on the program's loop.
    std::deque<Step> steps;
    steps.swap(queue_);
    for (Step& step : steps) step();
}

}  // namespace whiskora
