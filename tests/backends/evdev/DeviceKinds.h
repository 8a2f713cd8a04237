#pragma once

#include "backends/evdev/DeviceClassifier.h"

namespace whiskora::testing {

// What a device is taken for, as the tests name the usual answers.
inline constexpr DeviceKind keyboard{true, false};
inline constexpr DeviceKind pointer{false, true};
inline constexpr DeviceKind neither{false, false};

}  // namespace whiskora::testing
