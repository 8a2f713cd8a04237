#pragma once

#include <chrono>

namespace whiskora {

// A wall-clock instant; differences are taken in seconds as doubles.
using Instant = std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;
using Seconds = double;

inline Seconds secondsBetween(Instant from, Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

inline std::chrono::nanoseconds toDuration(Seconds seconds) {
    return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5)));
}

}  // namespace whiskora
