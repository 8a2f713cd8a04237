#pragma once

#include <cstdint>

namespace whiskora {

// What the session's input devices do, as a reader of the devices hands it on: presses without
// their key codes, pointer buttons by device, and motion. Devices are numbered by the reader, a
// number never given twice.
class DeviceEventSink {
public:
    virtual ~DeviceEventSink() = default;

    // A key went down; its autorepeat and its release are not told.
    virtual void keyPressed() = 0;
    // A pointer button (or a touch, or a pen's tip) went down or up; `isLeft` for the one that
    // clicks, as a left button, a tap or a touch does.
    virtual void buttonPressed(std::uint32_t device, std::uint32_t button) = 0;
    virtual void buttonReleased(std::uint32_t device, std::uint32_t button, bool isLeft) = 0;
    // Relative motion as the desktop moves its pointer by it (accelerated), x right and y down.
    virtual void movedBy(double dx, double dy) = 0;
    // An absolute device's position as fractions 0…1 of its area, from its top-left corner.
    virtual void movedTo(double x, double y) = 0;
    // The device has gone; what it held down is no longer held.
    virtual void deviceGone(std::uint32_t device) = 0;
};

}  // namespace whiskora
