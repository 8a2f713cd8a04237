#pragma once

#include <functional>
#include <string>
#include <sys/types.h>

#include "harness/WaylandDesktop.h"

namespace whiskora::testing {

// Whether the eyes of the cat of the program `app` on the desktop follow a mouse that only the
// program reads, away from X11 windows where XWayland does not see the pointer move: `wake` brings
// a cat that hid at the screen's edge back (a key press), XWayland's pointer is put left of the
// cat and the eyes must look there, anchored at the mouse's next small moves (`moveMouse(dx)`),
// then only the mouse moves, to the right past the cat, and the eyes must follow. Empty when they
// did; otherwise what was seen.
std::string eyesFollowTheProgramsMouse(const WaylandDesktop& desktop, pid_t app, const std::function<void()>& wake,
                                       const std::function<void(int dx)>& moveMouse);

}  // namespace whiskora::testing
