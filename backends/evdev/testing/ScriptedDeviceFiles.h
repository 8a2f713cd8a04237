#pragma once

#include <bitset>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backends/evdev/DeviceFiles.h"

namespace whiskora {

// The kernel's calls on real files (fake devices such as FIFOs in a temporary folder), with what
// real devices do and FIFOs cannot: refusal, vanishing mid-read, buttons held at opening, and
// bursts larger than a pipe holds. Scripts are by path and may change at any time.
class ScriptedDeviceFiles final : public KernelDeviceFiles {
public:
    struct Script {
        // Opening fails with this error number (EACCES: no permission).
        int openError = 0;
        // Once set, reads fail with this error number (ENODEV: the device has gone).
        int readError = 0;
        // Served to reads before the file's own content.
        std::vector<unsigned char> burst;
        std::size_t burstServed = 0;
        // What the device says it holds; a FIFO cannot say.
        std::optional<std::bitset<KEY_CNT>> held;
    };

    Script& script(const std::string& path) { return scripts_[path]; }
    // Descriptors open now.
    std::size_t openCount() const { return paths_.size(); }

    int open(const std::string& path) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    std::optional<std::bitset<KEY_CNT>> heldKeys(int fd) override;
    void close(int fd) override;

private:
    Script* scriptOf(int fd);

    std::map<std::string, Script> scripts_;
    std::map<int, std::string> paths_;
};

}  // namespace whiskora
