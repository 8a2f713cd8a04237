#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/MainLoop.h"

namespace whiskora {

// What a system-wide input source tells about the pointer.
struct PointerHandlers {
    std::function<void()> pointerMoved;
    std::function<void()> leftButtonReleased;
};

// Turns raw pointer motion and button changes into the two reports. Motion while any button is
// held is a drag, not a movement. A run of movements handled together is reported once: the
// receiver reads the pointer's current position anyway, so the earlier ones would only repeat
// the last.
class PointerReporter {
public:
    // One button of one device; a source that sees a single device uses device 0.
    struct Button {
        std::uint32_t device = 0;
        std::uint32_t code = 0;
        bool operator==(const Button&) const = default;
    };

    PointerReporter() = default;
    PointerReporter(const PointerReporter&) = delete;
    PointerReporter& operator=(const PointerReporter&) = delete;
    ~PointerReporter();

    void setHandlers(PointerHandlers handlers) { handlers_ = std::move(handlers); }
    // Holds movements back while `mayWait()` says the receiver can do without each of them: one
    // is reported at once only more than `interval` after the last report, and the others once
    // the pointer has rested for `interval`, so that the last position is always reported. The
    // loop must outlive the reporter.
    void pace(MainLoop& loop, Seconds interval, std::function<bool()> mayWait);

    void moved();
    // Motion waiting to be reported came before the press, so it is reported first.
    void pressed(Button button);
    void released(Button button, bool isLeft);
    // The device has gone: its buttons are no longer held, and nothing is reported for them.
    void forgetDevice(std::uint32_t device);
    bool isHeld(Button button) const;
    // Reports the movement of the run just handled, if any and unless it may wait.
    void endOfRun();

private:
    bool mayHoldBack() const;
    void reportMove();
    void cancelRest();

    PointerHandlers handlers_;
    std::vector<Button> held_;
    bool movePending_ = false;

    MainLoop* loop_ = nullptr;
    Seconds interval_ = 0;
    std::function<bool()> mayWait_;
    std::optional<Instant> lastReport_;
    TimerHandle rest_;  // reports a held movement once the pointer has rested
};

}  // namespace whiskora
