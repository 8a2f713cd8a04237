#pragma once

#include "platform/Time.h"

namespace whiskora::testing {

// The instant `seconds` after the clock's start, where the animation tests place their steps.
inline Instant at(Seconds seconds) { return Instant{} + toDuration(seconds); }

}  // namespace whiskora::testing
