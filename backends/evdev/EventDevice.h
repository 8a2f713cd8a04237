#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include <linux/input.h>

#include "backends/evdev/DeviceClassifier.h"
#include "backends/evdev/DeviceFiles.h"
#include "backends/evdev/EventInterpreter.h"

namespace whiskora {

// One open event device: reads what it has reported and hands each whole event on. It keeps the
// bytes of an event a read cut short for the next read, and skips what follows the kernel's note
// that events were dropped until the next complete report, then asks the device what it holds.
class EventDevice {
public:
    // Takes over `fd`, closing it through `files` when destroyed.
    EventDevice(DeviceFiles& files, int fd, std::uint32_t id, std::string name, DeviceKind kind);
    ~EventDevice();
    EventDevice(const EventDevice&) = delete;
    EventDevice& operator=(const EventDevice&) = delete;

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }
    DeviceKind kind() const { return kind_; }

    // False once the device has gone: it was unplugged, failed or reached its end.
    bool readEvents(EventInterpreter& interpreter);

private:
    // Bounds one wake-up's work on a device that keeps reporting; the rest waits for the next.
    static constexpr std::size_t eventsPerRead = 256;
    static constexpr int readsPerWake = 16;

    void handle(const input_event& event, EventInterpreter& interpreter);

    DeviceFiles& files_;
    const int fd_;
    const std::uint32_t id_;
    const std::string name_;
    const DeviceKind kind_;
    std::array<unsigned char, sizeof(input_event)> partial_{};
    std::size_t partialSize_ = 0;
    bool skippingDropped_ = false;
};

}  // namespace whiskora
