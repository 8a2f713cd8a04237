#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace whiskora {

// A callback that must not outlive its owner, nor keep it alive: it runs `action(owner, args...)`
// while the owner lives; once the owner is gone it does nothing and gives an empty result.
template <class Owner, class Action>
auto weakly(std::weak_ptr<Owner> owner, Action action) {
    return [owner = std::move(owner), action = std::move(action)](auto&&... args) {
        using Result = decltype(action(std::declval<Owner&>(), std::forward<decltype(args)>(args)...));
        const std::shared_ptr<Owner> alive = owner.lock();
        if constexpr (std::is_void_v<Result>) {
            if (alive) action(*alive, std::forward<decltype(args)>(args)...);
        } else {
            return alive ? action(*alive, std::forward<decltype(args)>(args)...) : Result{};
        }
    };
}

template <class Owner, class Action>
auto weakly(const std::shared_ptr<Owner>& owner, Action action) {
    return weakly(std::weak_ptr<Owner>(owner), std::move(action));
}

}  // namespace whiskora
