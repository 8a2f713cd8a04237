#include "backends/evdev/EventDevice.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace whiskora {

EventDevice::EventDevice(DeviceFiles& files, int fd, std::uint32_t id, std::string name, DeviceKind kind)
    : files_(files), fd_(fd), id_(id), name_(std::move(name)), kind_(kind) {}

EventDevice::~EventDevice() { files_.close(fd_); }

bool EventDevice::readEvents(EventInterpreter& interpreter) {
    std::array<unsigned char, eventsPerRead * sizeof(input_event)> buffer;
    for (int reads = 0; reads < readsPerWake; ++reads) {
        std::memcpy(buffer.data(), partial_.data(), partialSize_);
        const std::size_t wanted = buffer.size() - partialSize_;
        const ssize_t n = files_.read(fd_, buffer.data() + partialSize_, wanted);
        if (n == -EINTR) continue;
        if (n == -EAGAIN) return true;
        // Unplugged (ENODEV), failing or at its end: nothing more will come from this descriptor.
        if (n <= 0) return false;

        const std::size_t available = partialSize_ + static_cast<std::size_t>(n);
        const std::size_t whole = available / sizeof(input_event);
        for (std::size_t i = 0; i < whole; ++i) {
            input_event event;
            std::memcpy(&event, buffer.data() + i * sizeof event, sizeof event);
            handle(event, interpreter);
        }
        partialSize_ = available - whole * sizeof(input_event);
        std::memcpy(partial_.data(), buffer.data() + whole * sizeof(input_event), partialSize_);
        // A read that did not fill the buffer took all there was.
        if (static_cast<std::size_t>(n) < wanted) return true;
    }
    return true;
}

void EventDevice::handle(const input_event& event, EventInterpreter& interpreter) {
    const bool report = event.type == EV_SYN && event.code == SYN_REPORT;
    if (event.type == EV_SYN && event.code == SYN_DROPPED) {
        skippingDropped_ = true;
    } else if (!skippingDropped_) {
        interpreter.interpret(id_, event);
    } else if (report) {
        // Presses lost in the gap stay lost; held buttons can be asked for.
        skippingDropped_ = false;
        if (const auto held = files_.heldKeys(fd_)) interpreter.syncButtons(id_, *held);
    }
}

}  // namespace whiskora
