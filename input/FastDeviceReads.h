#pragma once

#include <cstdint>
#include <functional>

#include "platform/MainLoop.h"

namespace whiskora {

// Reads devices left unread between planned reads (the service's slots, the keyboard poll) again
// soon while they report too fast to wait for those. The kernel keeps a small queue per device and
// reader, and drops what comes once it is full: the motion in it is lost. A plain mouse's queue
// holds 64 events, 21 frames of motion, and the planned reads come up to a tenth of a second
// apart, in which a device reporting 200 frames a second brings 20. So while the reads find
// motion at that rate or above, the next one comes within a hundredth of a second; once they find
// less, the planned reads alone go on. The rate is taken over at least 0.02 s, so that a 125 Hz
// mouse (at most 3 frames in 0.02 s, 150 a second) never counts as fast, however its frames fall
// between two reads close together, while 500 and 1000 Hz mice keep counting as fast at the
// quick reads.
class FastDeviceReads {
public:
    static constexpr Seconds quickInterval = 0.01;
    static constexpr double fastFramesPerSecond = 200;
    static constexpr Seconds shortestSpan = 0.02;

    // `read()` reads the devices and calls afterRead(); the loop must outlive this.
    FastDeviceReads(MainLoop& loop, std::function<void()> read);
    ~FastDeviceReads();
    FastDeviceReads(const FastDeviceReads&) = delete;
    FastDeviceReads& operator=(const FastDeviceReads&) = delete;

    // After each read that drained the devices, with how many motion frames it handled: while
    // they come fast, the next read is set for quickInterval from now.
    void afterRead(std::uint32_t motionFrames);
    // After the read on waking from a quiet spell, which starts the span measured: when it found
    // motion, the next read comes once the shortest span is over, before a fast device's queue
    // can fill (20 frames of a 1000 Hz mouse), rather than at the planned read.
    void afterWakingRead(std::uint32_t motionFrames);
    // The devices are watched again: no read of its own until a read finds them fast.
    void stop();
    bool isFast() const { return fast_; }

private:
    MainLoop& loop_;
    const std::function<void()> read_;
    TimerHandle next_;
    // The motion frames read since the start of the span being measured.
    Instant spanStart_;
    std::uint32_t spanFrames_ = 0;
    bool fast_ = false;
    // A read is set for the end of the span begun on waking.
    bool measuring_ = false;
};

}  // namespace whiskora
