/*
 * Stores a start value, a target and a start time, and computes the shown value on demand, so no
 * ticking is needed.
 */
#include "presentation/AnimatedValue.h"

#include "effects/Curves.h"

namespace whiskora {

bool AnimatedValue::set(double target, const std::optional<Animation>& animation, Instant now) {
    // Read before the fields change: a move from 0 to 10 interrupted at 5 starts its successor
    // from 5.
    const double shown = valueAt(now);
    if (!animation || animation->duration <= 0 || shown == target) {
        // Setting the same target without animation still counts as a change if it cuts a running
        // move short.
        const bool changed = to_ != target || isAnimatingAt(now);
        from_ = to_ = target;
        animated_ = false;
        return changed;
    }
    from_ = shown;
    to_ = target;
    start_ = now;
    animation_ = *animation;
    animated_ = true;
    return true;
}

double AnimatedValue::valueAt(Instant now) const {
    if (!isAnimatingAt(now)) return to_;
    const double progress = secondsBetween(start_, now) / animation_.duration;
    return from_ + (to_ - from_) * evaluate(animation_.curve, progress);
}

bool AnimatedValue::isAnimatingAt(Instant now) const {
    // At exactly the full duration the move is over, and valueAt returns the target itself.
    return animated_ && secondsBetween(start_, now) < animation_.duration;
}

}  // namespace whiskora
