/*
 * Builds lists of input steps and plays them on a separate thread with its own display connection.
 * If the display cannot be opened, nothing is played, yet finished_ still becomes true.
 */
#include "harness/BackgroundInput.h"

#include <chrono>

#include "backends/x11/DisplayConnection.h"
#include "harness/UserInput.h"

namespace whiskora::testing {

std::vector<InputStep> typing(const std::string& text, double delaySeconds) {
    std::vector<InputStep> steps;
    for (const char c : text) steps.push_back({std::string(1, c), 0, 0, delaySeconds});
    return steps;
}

std::vector<InputStep> strokes(int count, int dx, int dy, double pauseSeconds) {
    std::vector<InputStep> steps;
    for (int i = 0; i < count; ++i) {
        // Each stroke returns to where it began, so the pointer does not drift; a count of 3 gives
        // 6 steps.
        steps.push_back({{}, dx, dy, pauseSeconds});
        steps.push_back({{}, -dx, -dy, pauseSeconds});
    }
    return steps;
}

BackgroundInput::BackgroundInput(const std::string& displayName, std::vector<InputStep> steps)
    : thread_([this, displayName, steps = std::move(steps)] { play(displayName, steps); }) {}

BackgroundInput::~BackgroundInput() {
    // Raised before joining, or destruction would wait for all remaining steps.
    stopping_ = true;
    finish();
}

void BackgroundInput::finish() {
    // After an earlier finish the thread is no longer joinable, so the destructor's call does
    // nothing.
    if (thread_.joinable()) thread_.join();
}

void BackgroundInput::play(const std::string& displayName, const std::vector<InputStep>& steps) {
    const DisplayConnection connection = DisplayConnection::open(displayName.c_str());
    if (connection) {
        const UserInput input(connection.get());
        using Clock = std::chrono::steady_clock;
        // Paced against the clock, so that the time the server takes does not slow the steps down.
        auto next = Clock::now();
        for (const InputStep& step : steps) {
            if (stopping_) break;
            if (!step.text.empty()) input.type(step.text, 0);
            if (step.dx != 0 || step.dy != 0) input.moveBy(step.dx, step.dy);
            // Counted from the previous due time: with pauses of 0.1 s, steps fall due at 0.1, 0.2
            // and 0.3 s even if sending each takes 0.03 s.
            next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(step.pauseSeconds));
            while (!stopping_ && Clock::now() < next) {
                // Sleeps at most 20 ms at a time, so a long pause does not hold up a stop.
                std::this_thread::sleep_until(std::min(next, Clock::now() + std::chrono::milliseconds(20)));
            }
        }
    }
    finished_ = true;
}

}  // namespace whiskora::testing
