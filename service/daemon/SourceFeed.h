#pragma once

#include <cstdint>
#include <memory>

#include "input/GlobalInputSource.h"
#include "service/daemon/CountBatcher.h"
#include "service/daemon/DeviceFeed.h"

namespace whiskora {

// Counts from a system-wide source of the program's own kind: its key presses, movements and
// left releases.
class SourceFeed final : public DeviceFeed {
public:
    // The batcher must outlive this.
    SourceFeed(std::unique_ptr<GlobalInputSource> source, CountBatcher& batcher);

    int watchFd() const override { return source_->watchFd(); }
    void readable() override;

private:
    const std::unique_ptr<GlobalInputSource> source_;
    CountBatcher& batcher_;
    std::uint32_t keysSeen_ = 0;
};

}  // namespace whiskora
