#pragma once

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <sys/types.h>

#include <linux/input.h>

namespace whiskora {

// The calls through which event devices are opened and read. Tests replace them to make the
// failures a kernel makes: a device refused, one that vanishes mid-read, short reads.
class DeviceFiles {
public:
    virtual ~DeviceFiles() = default;

    // Opens for non-blocking reading: the descriptor, or minus the error number.
    virtual int open(const std::string& path) = 0;
    // Bytes read, 0 at the end of the file, or minus the error number.
    virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
    // The keys and buttons the device holds down right now; nothing where it cannot tell.
    virtual std::optional<std::bitset<KEY_CNT>> heldKeys(int fd) = 0;
    virtual void close(int fd) = 0;
};

// The kernel's own calls.
class KernelDeviceFiles : public DeviceFiles {
public:
    int open(const std::string& path) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    std::optional<std::bitset<KEY_CNT>> heldKeys(int fd) override;
    void close(int fd) override;
};

}  // namespace whiskora
