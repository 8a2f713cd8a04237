#pragma once

#include <memory>
#include <utility>

namespace whiskora {

// A callback that must not outlive its owner, nor keep it alive: it runs `action(owner, args...)`
// while the owner lives and does nothing once it is gone.
template <class Owner, class Action>
auto weakly(std::weak_ptr<Owner> owner, Action action) {
    return [owner = std::move(owner), action = std::move(action)](auto&&... args) {
        if (const std::shared_ptr<Owner> alive = owner.lock()) action(*alive, std::forward<decltype(args)>(args)...);
    };
}

template <class Owner, class Action>
auto weakly(const std::shared_ptr<Owner>& owner, Action action) {
    return weakly(std::weak_ptr<Owner>(owner), std::move(action));
}

}  // namespace whiskora
