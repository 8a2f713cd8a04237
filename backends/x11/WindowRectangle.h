#pragma once

#include <vector>

namespace whiskora {

// A rectangle of a window, in device pixels from the window's top-left corner.
struct WindowRectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

using WindowRectangles = std::vector<WindowRectangle>;

}  // namespace whiskora
