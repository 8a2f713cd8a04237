#pragma once

#include <cstddef>
#include <vector>

#include "harness/Screenshot.h"

namespace whiskora::testing {

struct BlackWatch {
    int shots = 0;
    // How many different pictures the window showed (where they lay in it counts).
    std::size_t pictures = 0;
    // Shots with a stray black pixel.
    int strayShots = 0;
    bool moved = false;
};

// Grabs the window's part of the screen as fast as it can, following the window wherever it is, and
// counts shots with a pixel of pure black inside `area` and outside every `allowed` rectangle (all
// in the window's own coordinates). Watches for `seconds`, or with `afterMove` until the window has
// moved and `seconds` more (a minute at most).
BlackWatch watchForStrayBlack(_XDisplay* display, unsigned long window, const Area& area,
                              const std::vector<Area>& allowed, double seconds, bool afterMove);

}  // namespace whiskora::testing
