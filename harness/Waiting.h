#pragma once

#include <functional>

namespace whiskora::testing {

// Tries the condition every 0.05 s until it holds; false if it never did within the time.
bool waitUntil(const std::function<bool()>& condition, double seconds = 30.0);

// Lets `handle` take what has arrived on the connection `fd` until the condition holds, waking as
// soon as something comes; false if it never did within the time.
bool pumpUntil(int fd, const std::function<void()>& handle, const std::function<bool()>& condition,
               double seconds = 30.0);

}  // namespace whiskora::testing
