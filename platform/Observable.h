#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Animation.h"
#include "platform/MainLoop.h"
#include "platform/Subscription.h"
#include "platform/Weakly.h"

namespace whiskora {

// One value delivered by a stream, with the animation its assignment carried, if any.
template <class T>
struct Update {
    T value;
    std::optional<Animation> animation;
};

// A list of callbacks that may be added to and removed from while it is being delivered.
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(const Args&...)>;

    Subscription connect(Callback callback) {
        auto slot = std::make_shared<Slot>(Slot{std::move(callback)});
        slots_->push_back(slot);
        return Subscription(weakly(slots_, [weakSlot = std::weak_ptr<Slot>(slot)](Slots& connected) {
            const std::shared_ptr<Slot> slot = weakSlot.lock();
            if (!slot) return;
            connected.erase(std::remove(connected.begin(), connected.end(), slot), connected.end());
        }));
    }

    void send(const Args&... args) const {
        if (slots_->empty()) return;
        // A slot disconnected during the delivery is gone from the list, so it is not called.
        const std::vector<std::weak_ptr<Slot>> snapshot(slots_->begin(), slots_->end());
        for (const auto& slot : snapshot) {
            weakly(slot, [&](const Slot& connected) { connected.callback(args...); })();
        }
    }

private:
    struct Slot {
        Callback callback;
    };
    using Slots = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

// A source of values that subscribers receive, with the usual reactive operators.
template <class T>
class Stream {
public:
    using Sink = std::function<void(const Update<T>&)>;
    using SubscribeFn = std::function<Subscription(Sink)>;

    explicit Stream(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    Subscription sink(Sink sink) const { return subscribe_(std::move(sink)); }

    // Drops a value equal to the one delivered just before it.
    Stream removeDuplicates() const {
        auto upstream = subscribe_;
        return Stream([upstream](Sink sink) {
            auto last = std::make_shared<std::optional<T>>();
            return upstream([last, sink = std::move(sink)](const Update<T>& update) {
                if (*last && **last == update.value) return;
                *last = update.value;
                sink(update);
            });
        });
    }

    // Delivers every value at a later turn of the main queue, never inside the assignment.
    Stream receiveOn(MainLoop& loop) const {
        auto upstream = subscribe_;
        return Stream([upstream, &loop](Sink sink) {
            // Only the subscription holds the sink: a delivery still queued when it ends is dropped.
            auto shared = std::make_shared<Sink>(std::move(sink));
            Subscription inner = upstream([&loop, weak = std::weak_ptr<Sink>(shared)](const Update<T>& update) {
                loop.post(weakly(weak, [update](const Sink& sink) { sink(update); }));
            });
            auto holder = std::make_shared<Subscription>(std::move(inner));
            return Subscription([holder, shared]() mutable {
                shared.reset();
                holder->cancel();
            });
        });
    }

private:
    SubscribeFn subscribe_;
};

template <class T, class Owner>
class Published;

// The owner of published properties: its one change notification fires right before any of them
// is assigned or changed in place.
class ObservableObject {
public:
    Subscription onWillChange(std::function<void()> callback) { return willChange_.connect(std::move(callback)); }

private:
    template <class T, class Owner>
    friend class Published;
    void notifyWillChange() const { willChange_.send(); }

    Signal<> willChange_;
};

// A published property of `Owner`: anyone may read it and follow its stream, only the owner assigns
// it. Every assignment, also of an equal value, fires the owner's change notification, stores the
// value, runs the after-assignment step, then tells the subscribers.
template <class T, class Owner>
class Published {
public:
    using AfterAssignment = std::function<void(const T& oldValue)>;

    Published(ObservableObject& owner, T initial)
        : owner_(owner), shared_(std::make_shared<Shared>(std::move(initial))) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return shared_->value; }
    const std::optional<Animation>& lastAnimation() const { return lastAnimation_; }

    // The current value at subscription, then every assigned value. A stream kept after the
    // property is gone has ended: subscribing to it delivers nothing.
    Stream<T> stream() const {
        return Stream<T>(weakly(shared_, [](Shared& shared, typename Stream<T>::Sink sink) {
            sink(Update<T>{shared.value, std::nullopt});
            return shared.assigned.connect(std::move(sink));
        }));
    }

private:
    friend Owner;

    void set(T value, std::optional<Animation> animation = std::nullopt) {
        owner_.notifyWillChange();
        T old = std::exchange(shared_->value, std::move(value));
        lastAnimation_ = animation;
        if (afterAssignment_) afterAssignment_(old);
        shared_->assigned.send(Update<T>{shared_->value, lastAnimation_});
    }

    // An in-place change (toggling a flag, decrementing a count) counts as an assignment.
    template <class F>
    void modify(F&& change) {
        T next = shared_->value;
        change(next);
        set(std::move(next));
    }

    void setAfterAssignment(AfterAssignment step) { afterAssignment_ = std::move(step); }

    // What the property's streams refer to, weakly, so that they may outlive it.
    struct Shared {
        explicit Shared(T initial) : value(std::move(initial)) {}
        T value;
        Signal<Update<T>> assigned;
    };

    ObservableObject& owner_;
    std::shared_ptr<Shared> shared_;
    std::optional<Animation> lastAnimation_;
    AfterAssignment afterAssignment_;
};

}  // namespace whiskora
