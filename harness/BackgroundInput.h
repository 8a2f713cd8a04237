#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace whiskora::testing {

// One step of input played beside the test: text typed, then a relative pointer move, then a pause.
struct InputStep {
    std::string text;
    int dx = 0;
    int dy = 0;
    double pauseSeconds = 0;
};

// Text typed a key every `delaySeconds`.
std::vector<InputStep> typing(const std::string& text, double delaySeconds);
// `count` strokes to and fro: a move by (dx, dy), a pause, the move back, a pause.
std::vector<InputStep> strokes(int count, int dx, int dy, double pauseSeconds);

// Steps played on a thread and a connection of their own, as another person at the desktop would:
// a typist or a hand stroking the cat while the test watches. Stops on destruction.
class BackgroundInput {
public:
    BackgroundInput(const std::string& displayName, std::vector<InputStep> steps);
    ~BackgroundInput();
    BackgroundInput(const BackgroundInput&) = delete;
    BackgroundInput& operator=(const BackgroundInput&) = delete;

    // Waits until every step has been played.
    void finish();
    bool finished() const { return finished_; }

private:
    void play(const std::string& displayName, const std::vector<InputStep>& steps);

    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

}  // namespace whiskora::testing
