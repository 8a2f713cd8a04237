#pragma once

#include <memory>

#include "backends/libinput/LibinputReader.h"
#include "service/daemon/DeviceFeed.h"

namespace whiskora {

// The seat's devices as libinput reads them.
class ReaderFeed final : public DeviceFeed {
public:
    explicit ReaderFeed(std::unique_ptr<LibinputReader> reader) : reader_(std::move(reader)) {}

    int watchFd() const override { return reader_->fd(); }
    // libinput's own timers (a tap's, a button's debounce) run out here too, however late.
    bool read() override { return reader_->dispatch(); }

private:
    const std::unique_ptr<LibinputReader> reader_;
};

// Opens every device node read-only, whatever libinput asks for: the service only listens, and
// systemd lets it read the devices and nothing more.
class ReadOnlyDeviceNodes final : public DeviceNodes {
public:
    int open(const char* path, int flags) override;
    void close(int fd) override { kernel_.close(fd); }

private:
    KernelDeviceNodes kernel_;
};

// The devices of the seat the service serves, read-only; nothing when libinput cannot be set up.
std::unique_ptr<DeviceFeed> openSeatDevices(DeviceEventSink& sink, const std::string& seat);

}  // namespace whiskora
