#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "input/PointerEstimate.h"
#include "input/PointerReporter.h"

namespace whiskora {

// Where key presses, pointer movements and left-button releases of the whole session come from:
// the X server's raw events or the input devices through libinput. The shell watches one descriptor and
// lets the source handle what has arrived.
class GlobalInputSource {
public:
    virtual ~GlobalInputSource() = default;

    // Readable whenever events may be waiting; call processPendingEvents() then.
    virtual int watchFd() const = 0;
    // Grows by one per key press the source has handled, wrapping like any 32-bit counter.
    virtual std::uint32_t keyDownCount() const = 0;
    // A position in the root window's pixels: top-left origin, y down.
    struct RootPosition {
        int x = 0;
        int y = 0;
        bool operator==(const RootPosition&) const = default;
    };
    // Where the pointer is now, when the source can tell.
    virtual std::optional<RootPosition> pointerPosition() const { return std::nullopt; }
    // A source that sees the devices rather than the pointer moves the estimate by their motion
    // from now on; whether this one does. The estimate must outlive the source.
    virtual bool moveEstimate(PointerEstimate& estimate) {
        static_cast<void>(estimate);
        return false;
    }
    // Whether events may wait unread for a while without being lost. The kernel's queues are
    // small: a device that overflows its queue drops events, so a source of devices that keeps
    // them tells how fast they report (motionFramesOfLastRead) to be read often enough.
    virtual bool keepsEventsWhileUnread() const { return false; }
    // How many frames of device motion the last processPendingEvents() handled.
    virtual std::uint32_t motionFramesOfLastRead() const { return 0; }

    virtual void setHandlers(PointerHandlers handlers) = 0;
    // See PointerReporter::pace.
    virtual void pacePointer(std::function<bool()> mayWait) = 0;
    // Handles what has arrived; whether there was anything.
    virtual bool processPendingEvents() = 0;
    // The keyboard poll: reports the pointer movement held back since the last one.
    virtual void polled() = 0;
    // Whether pointer movements are, for now, learnt only at the keyboard poll.
    virtual bool waitsForPolls() const { return false; }
};

}  // namespace whiskora
