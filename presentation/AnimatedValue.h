#pragma once

#include <optional>

#include "platform/Animation.h"
#include "platform/Time.h"

namespace whiskora {

// A number as the view shows it: an animated assignment moves from the value shown at that moment
// to the new one along the animation's curve; any other assignment shows at once.
class AnimatedValue {
public:
    explicit AnimatedValue(double value = 0) : from_(value), to_(value) {}

    // Returns whether what is shown from now on differs from before.
    bool set(double target, const std::optional<Animation>& animation, Instant now);
    double valueAt(Instant now) const;
    bool isAnimatingAt(Instant now) const;

private:
    double from_;
    double to_;
    Instant start_{};
    Animation animation_{};
    bool animated_ = false;
};

}  // namespace whiskora
