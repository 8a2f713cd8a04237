#pragma once

#include <string>
#include <sys/types.h>

namespace whiskora::testing {

// An Xvfb server of this test's own, on a display number the server picks, stopped on destruction;
// its one screen has the given size in pixels.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1280, int height = 800);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server could not be started.
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace whiskora::testing
