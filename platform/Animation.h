#pragma once

#include "platform/Time.h"

namespace whiskora {

enum class AnimationCurve {
    linear,
    easeInOut,  // cubic Bézier (0.42, 0) (0.58, 1)
    easeOut,    // cubic Bézier (0, 0) (0.58, 1)
    blip,       // cubic Bézier (0.7, 0) (0.3, 1)
};

// How views should move from the old look to the new one; the value itself changes at once.
struct Animation {
    AnimationCurve curve = AnimationCurve::linear;
    Seconds duration = 0;

    bool operator==(const Animation&) const = default;
};

}  // namespace whiskora
