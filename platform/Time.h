#pragma once

#include <algorithm>
#include <chrono>

namespace whiskora {

// An instant on a monotonic clock; differences are taken in seconds as doubles. Every duration
// the cat measures (keystroke ages, debounce, strokes, idle time, animations) must survive the
// wall clock being set back or forward.
using Instant = std::chrono::time_point<std::chrono::steady_clock, std::chrono::nanoseconds>;
using Seconds = double;
static_assert(Instant::clock::is_steady);

inline Seconds secondsBetween(Instant from, Instant to) {
    return std::chrono::duration<double>(to - from).count();
}

inline std::chrono::nanoseconds toDuration(Seconds seconds) {
    return std::chrono::nanoseconds(static_cast<long long>(seconds * 1e9 + (seconds >= 0 ? 0.5 : -0.5)));
}

// The nearest whole milliseconds, as timers take them; none below zero.
inline std::chrono::milliseconds toMilliseconds(Seconds seconds) {
    const auto ms = std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(seconds));
    return std::max(ms, std::chrono::milliseconds(0));
}

}  // namespace whiskora
