#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "backends/x11/WatchConnection.h"
#include "input/GlobalInputSource.h"

namespace whiskora {

class ButtonMapping;

// System-wide key presses, pointer movements and left-button releases from the X server, read as
// XInput 2 raw events on a display connection of its own. Raw events reach us whichever window
// has focus or holds a grab, and carry no key codes we would need to read. Their button numbers
// are physical ones: the left button is the one that the button maps make button 1.
class XInputSource final : public GlobalInputSource, private WatchConnection::Watcher {
public:
    // Connects to the named display (the environment's DISPLAY when null); nothing when the
    // display cannot be opened.
    static std::unique_ptr<XInputSource> open(const char* displayName = nullptr);
    ~XInputSource() override;
    XInputSource(const XInputSource&) = delete;
    XInputSource& operator=(const XInputSource&) = delete;

    // The server offers XInput 2.2 and took our selection of raw events.
    bool isGranted() const { return granted_; }
    // The display connection.
    int watchFd() const override;
    // Every key press the X server sees: under XWayland, those of X11 programs only.
    std::uint32_t keyDownCount() const override { return keyDownCount_; }
    // Asked on this connection; in a keyboard poll's report, what the poll asked.
    std::optional<RootPosition> pointerPosition() const override;
    // The server keeps what arrives meanwhile.
    bool keepsEventsWhileUnread() const override { return true; }

    void setHandlers(PointerHandlers handlers) override { pointer_.setHandlers(std::move(handlers)); }
    // Also, while the pointer keeps moving and may wait, asks where it is at each poll instead of
    // taking every movement: a moving pointer sends dozens a second, each read and decoded, for at
    // most one report per poll.
    void pacePointer(std::function<bool()> mayWait) override { pointer_.pace(std::move(mayWait)); }
    // Reads the connection once and handles every event that has arrived, including those already
    // read off it.
    bool processPendingEvents() override;
    void polled() override;
    // While asking.
    bool waitsForPolls() const override { return asking_; }

private:
    explicit XInputSource(std::unique_ptr<WatchConnection> connection);
    bool selectRawEvents(bool withMotion);
    std::optional<RootPosition> askServer() const;
    // Asks again; whether the pointer moved since the last answer.
    bool askedAfterMoving();
    void followByAsking(bool asking);
    void take(const _XEvent& event) override;
    void endOfRun() override { pointer_.endOfRun(); }
    void handleInputEvent(int type, const void* data);

    std::unique_ptr<WatchConnection> connection_;
    _XDisplay* display_;  // the connection's
    int xiOpcode_ = -1;
    bool granted_ = false;
    std::uint32_t keyDownCount_ = 0;
    std::unique_ptr<ButtonMapping> buttonMapping_;
    // Buttons by their number as applications see it.
    PointerReporter pointer_;
    // Movements are not sent but asked for at each poll.
    bool asking_ = false;
    // Polls in a row that found the pointer where it was, while asking.
    int restingPolls_ = 0;
    // The server's latest answer; while `answerIsFresh_`, a poll's, which its report reads.
    mutable std::optional<RootPosition> answer_;
    bool answerIsFresh_ = false;
};

}  // namespace whiskora
