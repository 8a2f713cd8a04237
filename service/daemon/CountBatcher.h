#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "input/DeviceEventSink.h"
#include "input/PointerReporter.h"
#include "platform/MainLoop.h"
#include "service/wire/CountsMessage.h"

namespace whiskora {

// Gathers what the input devices report into counts, sent on a fixed schedule that does not move
// with the events: key presses only at multiples of 0.1 s from the start, motion and button
// releases at multiples of 0.05 s. A listener thus learns at most in which tenth of a second keys
// were pressed, never the time between two keystrokes, which gives away what is typed. Nothing is
// sent, and no timer runs, while nothing happens.
class CountBatcher final : public DeviceEventSink {
public:
    static constexpr std::int64_t keySlots = 2;
    static constexpr std::chrono::nanoseconds slotLength = std::chrono::milliseconds(50);

    // `send` gets each batch; the loop must outlive this.
    CountBatcher(MainLoop& loop, std::function<void(const countswire::Counts&)> send);
    ~CountBatcher() override;
    CountBatcher(const CountBatcher&) = delete;
    CountBatcher& operator=(const CountBatcher&) = delete;

    void keyPressed() override;
    // Motion while any button is held is a drag, not a movement. Releases of the left one are
    // counted.
    void buttonPressed(std::uint32_t device, std::uint32_t button) override;
    void buttonReleased(std::uint32_t device, std::uint32_t button, bool isLeft) override;
    void movedBy(double dx, double dy) override;
    // Only that it moved: an absolute device's positions are never sent.
    void movedTo(double x, double y) override;
    void deviceGone(std::uint32_t device) override;
    // Forgets what waits to be sent: it belongs to whoever was listening until now.
    void discard();

    // Runs `step` with the slot's time as each slot starts, before its batch is made up, so that
    // what it hands on goes out in that slot; an empty step runs nothing.
    using SlotStep = std::function<void(Instant due)>;
    void startEachSlotWith(SlotStep step) { slotStart_ = std::move(step); }
    bool hasSlotComing() const { return timer_ && timer_->isValid(); }
    // A slot comes at the next tenth, or sooner where one is set already, with or without
    // anything to send.
    void keepNextSlot() { scheduleFor(true); }

private:
    void scheduleFor(bool keys);
    void fire(std::int64_t slotIndex);

    MainLoop& loop_;
    const std::function<void(const countswire::Counts&)> send_;
    const Instant origin_;
    countswire::Counts pending_;
    std::vector<PointerReporter::Button> held_;
    TimerHandle timer_;
    std::int64_t scheduledSlot_ = 0;
    SlotStep slotStart_;
};

}  // namespace whiskora
