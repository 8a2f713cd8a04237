#pragma once

#include "platform/Animation.h"

namespace whiskora {

// Eased progress (0…1) of an animation that is `progress` (0…1, clamped) of the way through.
// The Bézier curves are solved for x, so the result is the curve's y at that time.
double evaluate(AnimationCurve curve, double progress);

}  // namespace whiskora
