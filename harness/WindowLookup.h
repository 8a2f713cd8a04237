#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "harness/Screenshot.h"

namespace whiskora::testing {

// The first 32-bit item of a window's property (a number, a window); nothing when the window lacks
// it or is gone.
std::optional<unsigned long> propertyWord(_XDisplay* display, unsigned long window, const char* property);

// The panel of the program with that process id once the program has finished launching: its panel
// carries the launched mark, set when the panel is shown and the tracker runs. Nothing before.
std::optional<unsigned long> launchedPanel(_XDisplay* display, pid_t pid);

// Where a window is on the screen; nothing when it is gone.
std::optional<Area> windowArea(_XDisplay* display, unsigned long window);
// Where a window is on the screen with the frame the window manager put around it.
std::optional<Area> framedArea(_XDisplay* display, unsigned long window);
// A window's title (WM_NAME or _NET_WM_NAME); empty when it has none or is gone.
std::string windowTitle(_XDisplay* display, unsigned long window);

// Which windows to find: every field given must match. The name is the window's title (WM_NAME or
// _NET_WM_NAME), the class name WM_CLASS's first part, the pid _NET_WM_PID.
struct WindowQuery {
    std::string name;
    std::string className;
    pid_t pid = 0;
};

// The windows shown on the screen (viewable) that match, top-level windows and frames first.
std::vector<unsigned long> visibleWindows(_XDisplay* display, const WindowQuery& query);

// Every 32-bit item of a window's property; empty when the window lacks it or is gone.
std::vector<unsigned long> propertyWords(_XDisplay* display, unsigned long window, const char* property);
// The names of the atoms a window's property lists (_NET_WM_STATE, _NET_WM_ALLOWED_ACTIONS).
std::vector<std::string> propertyAtomNames(_XDisplay* display, unsigned long window, const char* property);
// Whether the window asks for the keyboard focus (the input flag of its WM_HINTS); nothing without hints.
std::optional<bool> asksForFocus(_XDisplay* display, unsigned long window);
// Whether the window manager leaves the window alone (override-redirect).
bool isOverrideRedirect(_XDisplay* display, unsigned long window);

// The window that has the keyboard focus.
unsigned long focusedWindow(_XDisplay* display);
// The window the window manager calls active (_NET_ACTIVE_WINDOW); nothing without one.
std::optional<unsigned long> activeWindow(_XDisplay* display);
// Asks the window manager to activate the window, as a pager would, and waits until it is the
// focused and active one; false if it never was within the time.
bool activate(_XDisplay* display, unsigned long window);
// Sends the window manager a request about one of its windows, as the EWMH says (to the root).
void askWindowManager(_XDisplay* display, unsigned long window, const char* message, long l0, long l1 = 0,
                      long l2 = 0, long l3 = 0);
// The workspace shown (_NET_CURRENT_DESKTOP); nothing without a window manager that has them.
std::optional<long> currentWorkspace(_XDisplay* display);
// Asks the window manager to show that workspace and waits until it does.
bool switchWorkspace(_XDisplay* display, long workspace);
// Asks for the window to be raised above its siblings.
void raiseWindow(_XDisplay* display, unsigned long window);
unsigned long rootWindow(_XDisplay* display);
// Gives the window the keyboard focus straight away (for desktops without a window manager).
void focusWindow(_XDisplay* display, unsigned long window);

}  // namespace whiskora::testing
