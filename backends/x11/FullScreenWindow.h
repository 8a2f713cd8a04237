#pragma once

#include <optional>

#include "backends/x11/WindowRectangle.h"

struct _XDisplay;

namespace whiskora {

// Where the active window lies on the root window, when it is full screen: the window the window
// manager names in _NET_ACTIVE_WINDOW, in the state _NET_WM_STATE_FULLSCREEN. Nothing when no
// window is active, the active one is not full screen, or it vanished while being read.
std::optional<WindowRectangle> activeFullScreenWindow(_XDisplay* display);

}  // namespace whiskora
