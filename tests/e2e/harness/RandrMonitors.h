#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "tests/e2e/harness/Screenshot.h"

namespace whiskora::testing {

// A monitor of the screen, as RandR lists it and Qt shows it as a screen of its own.
struct Monitor {
    Area area;
    bool primary = false;

    bool operator==(const Monitor&) const = default;
};

// "WxH+X+Y", with a leading "*" for the primary monitor; nothing when the text is not one.
std::optional<Monitor> monitorFrom(std::string_view spec);

// The screen that holds all of them, from the top-left corner.
Area screenHolding(const std::vector<Monitor>& monitors);

// Splits the screen into these monitors: the first takes over the screen's one output, so that the
// output's own monitor (the whole screen) goes away; the others have no output.
void splitIntoMonitors(_XDisplay* display, const std::vector<Monitor>& monitors);

// Turns the screen's first output off, or on again in the screen's size; whether the server did.
// With it off the server lists no monitor.
bool turnOutputOff(_XDisplay* display);
bool turnOutputOn(_XDisplay* display);

// The monitors the server lists, in its order.
std::vector<Monitor> monitorsOf(_XDisplay* display);

}  // namespace whiskora::testing
