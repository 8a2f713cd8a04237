#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/MainLoop.h"

namespace whiskora {

// The input service's one thread: descriptors watched with epoll, timers and queued steps. It
// sleeps in epoll_wait until a descriptor is ready or the next timer is due.
class ServiceLoop final : public MainLoop {
public:
    using FdHandler = std::function<void(std::uint32_t events)>;

    ServiceLoop();
    ~ServiceLoop() override;
    ServiceLoop(const ServiceLoop&) = delete;
    ServiceLoop& operator=(const ServiceLoop&) = delete;

    // Calls `handler` with epoll's event bits whenever `fd` is ready for `events`. A handler may
    // change or end any watch, its own included.
    void watch(int fd, std::uint32_t events, FdHandler handler);
    void changeWatch(int fd, std::uint32_t events);
    void unwatch(int fd);

    // One turn: waits at most `maxWait` (nothing: until something happens), then handles what is
    // ready, what is due and what is queued.
    void runOnce(std::optional<Seconds> maxWait);
    // Turns until stop() is called.
    void run();
    void stop() { stopped_ = true; }

    TimerHandle scheduleRepeating(Seconds interval, Step callback) override;
    TimerHandle scheduleOnce(Seconds interval, Step callback) override;
    void post(Step step) override { queue_.push_back(std::move(step)); }
    void postAfter(Seconds delay, Step step) override;
    Instant now() const override;

    void beginModal() override { ++modalDepth_; }
    void endModal() override { --modalDepth_; }
    bool isModal() const override { return modalDepth_ > 0; }

private:
    struct LoopTimer;
    struct Watch {
        int fd;
        std::shared_ptr<FdHandler> handler;
    };

    TimerHandle schedule(Seconds interval, bool repeating, bool firesWhileModal, Step callback);
    std::optional<Instant> nextDue() const;
    void fireDueTimers();
    void drainQueue();

    const int epollFd_;
    bool stopped_ = false;
    int modalDepth_ = 0;
    // By an id never given twice, so that readiness reported for a watch just ended reaches nobody.
    std::map<std::uint64_t, Watch> watches_;
    std::uint64_t nextWatchId_ = 1;
    std::vector<std::shared_ptr<LoopTimer>> timers_;
    std::deque<Step> queue_;
};

}  // namespace whiskora
