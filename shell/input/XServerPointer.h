#pragma once

#include <memory>
#include <optional>

#include "input/ServerPointer.h"

namespace whiskora {

class XPointerWatch;

// The X server's pointer in global points, for the pointer estimate of a Wayland session: asked on
// a connection of the program's own (XPointerWatch), or on Qt's where that cannot be opened, and
// then asked at every movement.
class XServerPointer final : public ServerPointer {
public:
    XServerPointer();
    ~XServerPointer() override;
    XServerPointer(const XServerPointer&) = delete;
    XServerPointer& operator=(const XServerPointer&) = delete;

    bool movedSinceAsked() override;
    std::optional<Point> ask() override;

private:
    std::unique_ptr<XPointerWatch> watch_;
};

}  // namespace whiskora
