#pragma once

#include <optional>

#include "input/PointerEstimate.h"
#include "input/ServerPointer.h"
#include "platform/Geometry.h"

namespace whiskora {

// Where the pointer is on a Wayland desktop: the X server's position where it has a fresh one,
// else the estimate that follows the devices (PointerEstimate). The server is asked only after it
// has told of a movement, so that following the pointer over other windows, most of the time,
// costs no round trip to it. Near the cat it is asked at every movement: the devices tell of a
// movement before the server does, and strokes are measured between the server's positions.
class EstimatedPointer {
public:
    struct Location {
        Point at;
        // Not the server's word: the estimate, or a position of the server's that is not fresh.
        bool estimated = false;
    };

    // The server must outlive this.
    explicit EstimatedPointer(ServerPointer& server) : server_(server) {}
    EstimatedPointer(const EstimatedPointer&) = delete;
    EstimatedPointer& operator=(const EstimatedPointer&) = delete;

    // What the devices' motion moves.
    PointerEstimate& estimate() { return estimate_; }
    // At a movement of the devices; `nearCat`: the pointer was on the cat at the last one. Nothing
    // while neither the server nor an absolute device has told anything.
    std::optional<Location> locate(bool nearCat);

private:
    ServerPointer& server_;
    PointerEstimate estimate_;
};

}  // namespace whiskora
