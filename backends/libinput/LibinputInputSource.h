#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backends/libinput/LibinputReader.h"
#include "input/DeviceEventSink.h"
#include "input/GlobalInputSource.h"
#include "input/KeyboardAccess.h"
#include "input/PointerEstimate.h"
#include "input/PointerReporter.h"

namespace whiskora {

// System-wide key presses, pointer movements and left-button releases read from the session's
// input devices through libinput, for sessions where the X server does not see every program's
// input (Wayland). It keeps no key codes, only a count. It tells that the pointer moved, not
// where to: the estimate, when given one, follows the devices' motion.
class LibinputInputSource final : public GlobalInputSource, private DeviceEventSink {
public:
    // The devices of the seat (the session's but in tests). Nothing when libinput cannot be set up.
    static std::unique_ptr<LibinputInputSource> open(const std::string& seat = LibinputReader::sessionSeat(),
                                                     std::unique_ptr<DeviceNodes> nodes = std::make_unique<KernelDeviceNodes>());
    LibinputInputSource(const LibinputInputSource&) = delete;
    LibinputInputSource& operator=(const LibinputInputSource&) = delete;

    KeyboardAccess keyboardAccess() const { return reader_->keyboardAccess(); }
    int watchFd() const override { return reader_->fd(); }
    // Grows by one per key press on any keyboard, wrapping like any 32-bit counter; a key held
    // down counts once.
    std::uint32_t keyDownCount() const override { return keyDownCount_; }
    bool moveEstimate(PointerEstimate& estimate) override;
    bool keepsEventsWhileUnread() const override { return true; }
    std::uint32_t motionFramesOfLastRead() const override { return motionFrames_; }

    void setHandlers(PointerHandlers handlers) override { pointer_.setHandlers(std::move(handlers)); }
    void pacePointer(std::function<bool()> mayWait) override { pointer_.pace(std::move(mayWait)); }
    bool processPendingEvents() override;
    void polled() override { pointer_.polled(); }

private:
    LibinputInputSource() = default;

    void keyPressed() override { ++keyDownCount_; }
    void buttonPressed(std::uint32_t device, std::uint32_t button) override;
    void buttonReleased(std::uint32_t device, std::uint32_t button, bool isLeft) override;
    void movedBy(double dx, double dy) override;
    void movedTo(double x, double y) override;
    void deviceGone(std::uint32_t device) override { pointer_.forgetDevice(device); }

    std::unique_ptr<LibinputReader> reader_;
    PointerReporter pointer_;
    PointerEstimate* estimate_ = nullptr;
    std::uint32_t keyDownCount_ = 0;
    std::uint32_t motionFrames_ = 0;
};

}  // namespace whiskora
