#pragma once

#include <optional>

#include "platform/Geometry.h"

namespace whiskora {

// The pointer as the window system's server knows it on a desktop where it knows it only some of
// the time: a Wayland desktop's X server (XWayland) sees the pointer only while it is over an X11
// window, and tells of each movement it sees there.
class ServerPointer {
public:
    virtual ~ServerPointer() = default;

    // Whether the server has told of a movement of its pointer since it was last asked; takes in
    // what it has sent, without waiting.
    virtual bool movedSinceAsked() = 0;
    // Asks the server where its pointer is, in global points; nothing when it cannot tell.
    virtual std::optional<Point> ask() = 0;
};

}  // namespace whiskora
