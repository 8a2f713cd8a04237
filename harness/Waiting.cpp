/*
 * Polls a condition until it holds or a deadline on the steady clock passes. The condition is
 * tested before the deadline, so it runs at least once.
 */
#include "harness/Waiting.h"

#include <chrono>
#include <poll.h>
#include <thread>

namespace whiskora::testing {

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool pumpUntil(int fd, const std::function<void()>& handle, const std::function<bool()>& condition,
               double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Runs before the first poll because a client library may already have read events into its
    // own queue, where the descriptor no longer shows them.
    handle();
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd readable{fd, POLLIN, 0};
        poll(&readable, 1, 50);
        handle();
    }
    return true;
}

}  // namespace whiskora::testing
