#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backends/x11/DisplayConnection.h"
#include "harness/ChildProcess.h"

namespace whiskora::testing {

// A compositing manager (picom with the plain X renderer, as Xvfb has no GL) on a running desktop,
// with no effects but those asked for (--shadow, say). It is up once it owns the compositor
// selection; on destruction it stops, and is gone once it no longer owns it.
class CompositingManager {
public:
    CompositingManager(const std::string& displayName, const std::vector<std::string>& options,
                       const std::string& logFolder = {});
    ~CompositingManager();
    CompositingManager(const CompositingManager&) = delete;
    CompositingManager& operator=(const CompositingManager&) = delete;

    const std::string& failure() const { return failure_; }
    // Stops it now; true once nothing composites any more.
    bool stop();

private:
    DisplayConnection connection_;
    std::unique_ptr<ChildProcess> picom_;
    std::string failure_;
};

}  // namespace whiskora::testing
