#pragma once

#include <memory>
#include <string_view>

class QLockFile;

namespace whiskora {

// One cat per user and display: a lock file in the user's runtime folder, held until the process
// ends. A lock left by a process that died is taken over.
class SingleInstance {
public:
    explicit SingleInstance(std::string_view display);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // False when another living Whiskora holds the lock of this display.
    bool isFirst() const { return first_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool first_ = true;
};

}  // namespace whiskora
