#pragma once

#include <functional>
#include <memory>

#include "platform/Time.h"

namespace whiskora {

// A scheduled timer; invalidating it stops any further firing.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void invalidate() = 0;
    virtual bool isValid() const = 0;
};

using TimerHandle = std::shared_ptr<Timer>;
using Step = std::function<void()>;

// The main thread's event loop. Everything runs on one thread; steps posted to the queue run at a
// later turn, in posting order, never inside the caller. While the loop is modal (a prompt or menu
// is open) timers do not fire; queued and delayed steps still run. A timer that fell due meanwhile
// fires once, from a step queued as the loop leaves modal mode, then keeps its schedule.
class MainLoop {
public:
    virtual ~MainLoop() = default;

    virtual TimerHandle scheduleRepeating(Seconds interval, Step callback) = 0;
    virtual TimerHandle scheduleOnce(Seconds interval, Step callback) = 0;
    virtual void post(Step step) = 0;
    virtual void postAfter(Seconds delay, Step step) = 0;
    virtual Instant now() const = 0;

    virtual void beginModal() = 0;
    virtual void endModal() = 0;
    virtual bool isModal() const = 0;
};

// Holds the loop in modal mode for the lifetime of the scope (a prompt or a menu being open).
class ModalScope {
public:
    explicit ModalScope(MainLoop& loop) : loop_(loop) { loop_.beginModal(); }
    ~ModalScope() { loop_.endModal(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    MainLoop& loop_;
};

}  // namespace whiskora
