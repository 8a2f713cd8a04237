#pragma once

#include <memory>
#include <string>

#include "service/daemon/CountBatcher.h"
#include "service/daemon/DeviceFeed.h"

namespace whiskora::testing {

// Device events as a test writes them into a FIFO, a line each: "keys N" (N presses),
// "move DX DY", "to X Y", "press DEVICE BUTTON", "release DEVICE BUTTON LEFT" (LEFT 0 or 1), and
// "keyup", a key's release: read like the rest, told to nobody.
class ScriptedFeed final : public DeviceFeed {
public:
    // Nothing when the FIFO cannot be opened.
    static std::unique_ptr<ScriptedFeed> open(const std::string& fifo, CountBatcher& batcher);
    ~ScriptedFeed() override;

    int watchFd() const override { return fd_; }
    bool read() override;

private:
    ScriptedFeed(int fd, CountBatcher& batcher) : fd_(fd), batcher_(batcher) {}
    void perform(const std::string& line);

    const int fd_;
    CountBatcher& batcher_;
    std::string partial_;
};

}  // namespace whiskora::testing
