#pragma once

#include <memory>
#include <optional>

#include "backends/x11/WatchConnection.h"
#include "input/GlobalInputSource.h"

namespace whiskora {

// The X server's pointer, on a display connection of its own: where it is, and whether the server
// has seen it move since it was last asked, which its raw motion events tell. The connection is
// read when asked and never watched, so that a pointer moving over X11 windows wakes nobody.
class XPointerWatch final : private WatchConnection::Watcher {
public:
    // Connects to the named display (the environment's DISPLAY when null); nothing when the
    // display cannot be opened.
    static std::unique_ptr<XPointerWatch> open(const char* displayName = nullptr);
    ~XPointerWatch() override;
    XPointerWatch(const XPointerWatch&) = delete;
    XPointerWatch& operator=(const XPointerWatch&) = delete;

    // Takes in what the server has sent, without waiting. A server without raw events cannot
    // tell, and is taken to have seen a movement every time.
    bool movedSinceAsked();
    // Waits for the server's answer: in the root window's pixels.
    std::optional<GlobalInputSource::RootPosition> ask();

private:
    explicit XPointerWatch(std::unique_ptr<WatchConnection> connection);
    void take(const _XEvent& event) override;

    std::unique_ptr<WatchConnection> connection_;
    std::optional<int> xiOpcode_;
    bool moved_ = false;
};

}  // namespace whiskora
