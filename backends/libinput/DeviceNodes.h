#pragma once

namespace whiskora {

// How the reader opens the device nodes libinput asks for. Tests replace it to refuse access as
// the kernel does to a user outside the input group.
class DeviceNodes {
public:
    virtual ~DeviceNodes() = default;

    // The descriptor, or minus the error number (EACCES or EPERM: no permission).
    virtual int open(const char* path, int flags) = 0;
    virtual void close(int fd) = 0;
};

// The kernel's own calls.
class KernelDeviceNodes final : public DeviceNodes {
public:
    int open(const char* path, int flags) override;
    void close(int fd) override;
};

}  // namespace whiskora
