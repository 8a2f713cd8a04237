#pragma once

#include <bitset>
#include <cstdint>

#include <linux/input.h>

#include "input/PointerReporter.h"

namespace whiskora {

// What each kernel input event means to the cat: a key press to count, a pointer button held or
// let go, a movement. Key codes are only looked at to tell keys from buttons; none is kept.
class EventInterpreter {
public:
    explicit EventInterpreter(PointerReporter& pointer) : pointer_(pointer) {}

    void interpret(std::uint32_t device, const input_event& event);
    // Brings what we think the device holds in line with what it says it holds; a left button
    // found let go is reported as released.
    void syncButtons(std::uint32_t device, const std::bitset<KEY_CNT>& held);
    // Grows by one per key press (not per repeat of a held key), wrapping like any 32-bit counter.
    std::uint32_t keyDownCount() const { return keyDownCount_; }

private:
    PointerReporter& pointer_;
    std::uint32_t keyDownCount_ = 0;
};

}  // namespace whiskora
