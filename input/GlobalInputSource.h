#pragma once

#include <cstdint>

#include "input/PointerReporter.h"

namespace whiskora {

// Where key presses, pointer movements and left-button releases of the whole session come from:
// the X server's raw events or the kernel's event devices. The shell watches one descriptor and
// lets the source handle what has arrived.
class GlobalInputSource {
public:
    virtual ~GlobalInputSource() = default;

    // Readable whenever events may be waiting; call processPendingEvents() then.
    virtual int watchFd() const = 0;
    // Grows by one per key press the source sees, wrapping like any 32-bit counter.
    virtual std::uint32_t keyDownCount() const = 0;
    virtual void setHandlers(PointerHandlers handlers) = 0;
    virtual void processPendingEvents() = 0;
};

}  // namespace whiskora
