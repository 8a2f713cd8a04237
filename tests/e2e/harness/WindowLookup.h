#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "tests/e2e/harness/Screenshot.h"

namespace whiskora::testing {

// The first 32-bit item of a window's property (a number, a window); nothing when the window lacks
// it or is gone.
std::optional<unsigned long> propertyWord(_XDisplay* display, unsigned long window, const char* property);

// The panel of the program with that process id once the program has finished launching: its panel
// carries the launched mark, set when the panel is shown and the tracker runs. Nothing before.
std::optional<unsigned long> launchedPanel(_XDisplay* display, pid_t pid);

// The windows of the program with that process id that are shown now: the panel, its menus, its
// prompts.
std::vector<unsigned long> shownWindowsOf(_XDisplay* display, pid_t pid);

// Where a window is on the screen; nothing when it is gone.
std::optional<Area> windowArea(_XDisplay* display, unsigned long window);

// A window's title (_NET_WM_NAME); empty when it has none or is gone.
std::string windowTitle(_XDisplay* display, unsigned long window);

// Where a window is on the screen with the frame the window manager put around it.
std::optional<Area> framedArea(_XDisplay* display, unsigned long window);

}  // namespace whiskora::testing
