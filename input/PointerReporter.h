#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>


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

    void setHandlers(PointerHandlers handlers) { handlers_ = std::move(handlers); }
    // Holds movements back to the keyboard poll while `mayWait()` says the receiver can do without
    // each of them. The first movement after a poll interval without any is reported at once; the
    // ones after it wait for the next poll, which reports them once, so that the last position is
    // always reported and the receiver hears at most once per poll while the pointer keeps moving.
    void pace(std::function<bool()> mayWait) { mayWait_ = std::move(mayWait); }
    // Whether movements may wait for the poll now.
    bool mayWait() const { return mayWait_ && mayWait_(); }
    // The keyboard poll: reports the movement held back since the last one, if any; whether it did.
    bool polled();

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
    void reportMove();

    PointerHandlers handlers_;
    std::vector<Button> held_;
    bool movePending_ = false;

    std::function<bool()> mayWait_;
    // Whether a movement was reported since the last poll, and in the span that poll closed.
    bool reportedSincePoll_ = false;
    bool reportedLastPoll_ = false;
};

}  // namespace whiskora
