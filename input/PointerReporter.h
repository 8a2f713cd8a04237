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

    void setHandlers(PointerHandlers handlers) { handlers_ = std::move(handlers); }

    void moved();
    // Motion waiting to be reported came before the press, so it is reported first.
    void pressed(Button button);
    void released(Button button, bool isLeft);
    // The device has gone: its buttons are no longer held, and nothing is reported for them.
    void forgetDevice(std::uint32_t device);
    bool isHeld(Button button) const;
    // Reports the movement of the run just handled, if any.
    void endOfRun();

private:
    PointerHandlers handlers_;
    std::vector<Button> held_;
    bool movePending_ = false;
};

}  // namespace whiskora
