#pragma once

#include <chrono>

namespace whiskora {

// The calendar time the user lives in. The loop's clock measures durations and never jumps;
// what happened at which hour of which day is told by this one, which may.
using WallTime = std::chrono::system_clock::time_point;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime now() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    WallTime now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace whiskora
