#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "harness/Screenshot.h"

namespace whiskora::testing {

// A bare system tray at the screen's top-right corner: a grey 40 × 40 square that docks every icon
// asking for it at 32 × 32 in its middle. It runs on a thread and a connection of its own until
// destroyed.
class TrayHost {
public:
    static constexpr int size = 40;
    static constexpr Rgb grey{128, 128, 128};

    explicit TrayHost(const std::string& displayName);
    ~TrayHost();
    TrayHost(const TrayHost&) = delete;
    TrayHost& operator=(const TrayHost&) = delete;

    // Empty once it owns the tray selection; otherwise what went wrong.
    const std::string& failure() const { return failure_; }
    // How many icons have docked so far.
    int docked() const { return docked_; }

private:
    void serve(_XDisplay* display, unsigned long tray);

    std::string failure_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> docked_{0};
    std::thread thread_;
};

}  // namespace whiskora::testing
