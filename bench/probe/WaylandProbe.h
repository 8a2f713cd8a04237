#pragma once

#include "harness/WaylandDesktop.h"

namespace whiskora::probe {

// The program beside the bare window on a Wayland desktop (both X11 clients of its XWayland), fed
// by fake input devices that only they and the input service see: idle, typing and pointer motion
// with the program reading the devices itself, then the same with the program reading through the
// input service (whose own figures show what reading the devices costs), each over SECONDS, RUNS
// times, one desktop for all. Prints the figures; throws when the program did not react to the
// devices.
int waylandProbe(double seconds, int runs, testing::WaylandDesktopKind kind);

}  // namespace whiskora::probe
